"""What the real terminal does for every screen: the notice in a window too small for the
game, typed Finnish letters and line editing, Ctrl+C during line input, keys typed ahead
answered with one picture, and refusing to run without a terminal."""

import os
import subprocess
import unittest

from raw_pty import RawPtyTestCase
from tmux_harness import GameTestCase, default_binary

TITLE = "***T*O*R*V*E*N*K*A*S* *P*E*L*I***"
NOTICE_START = "Ikkuna on liian pieni:"
NAME_PROMPT = "Kustantajan nimi        : "


class SmallWindowTest(GameTestCase):
    def test_window_sizes_below_80_by_24_show_the_notice(self):
        sizes = [((79, 50), True), ((80, 23), True), ((30, 10), True), ((80, 24), False)]
        game = self.start_game()
        game.wait_for(TITLE, row=8)
        for (width, height), too_small in sizes:
            with self.subTest(width=width, height=height):
                game.resize(width, height)
                if too_small:
                    game.wait_for(NOTICE_START, row=1, column=1)
                    self.assertNotIn(TITLE, "".join(game.screen()))
                else:
                    game.wait_for(TITLE, row=8, column=23)
        game.resize(80, 50)
        game.wait_for("uLos pelistä", row=14)

    def test_notice_fits_a_narrow_window_and_swallows_keys_until_the_game_comes_back(self):
        game = self.start_game()
        game.wait_for(TITLE, row=8)
        game.resize(60, 20)
        game.wait_for(NOTICE_START, row=1)
        game.type("l")  # would end the game, were the title visible
        game.press("Down")
        game.resize(30, 10)
        game.wait_for("tarvitaan vähintään 80 x 24", row=2, column=1)
        self.assertEqual(game.screen()[:3],
                         ["Ikkuna on liian pieni:", "tarvitaan vähintään 80 x 24", "merkkiä."])
        game.resize(80, 50)
        game.wait_for(TITLE, row=8, column=23)
        game.wait_for("Uusi peli", row=10, column=31)
        self.assertIsNone(game.exit_status())
        self.assertEqual(game.colour(10, 31), 4, "the highlight stayed where it was")
        game.type("l")
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertEqual(game.restore_problems(), [])


class LineInputTest(GameTestCase):
    def start_at_name_question(self):
        game = self.start_game()
        game.wait_for(TITLE, row=8)
        game.type("u")
        game.wait_for(NAME_PROMPT.rstrip())
        return game

    def prompt_row(self, game):
        return next(n for n, r in enumerate(game.screen(), 1) if r.startswith(NAME_PROMPT.rstrip()))

    def test_finnish_letters_and_backspace_with_the_cursor_shown(self):
        game = self.start_at_name_question()
        row = self.prompt_row(game)
        game.wait_until(lambda: game.pane_flag("cursor_flag") == "1", "the cursor shown")
        game.type("Hää Öljy")
        game.press("BSpace", "BSpace")
        game.type("ÄÖ")
        game.wait_for(NAME_PROMPT + "Hää ÖlÄÖ", row=row)
        self.assertEqual(int(game.pane_flag("cursor_y")) + 1, row)
        self.assertEqual(int(game.pane_flag("cursor_x")) + 1, len(NAME_PROMPT + "Hää ÖlÄÖ") + 1)

    def test_ctrl_c_during_input_breaks_then_any_key_ends(self):
        game = self.start_at_name_question()
        game.type("Vil")
        game.press("C-c")
        game.wait_for("*Break*")
        game.wait_for("Hit any key to return to system")
        # Keys typed during the short pause are dropped, so keep pressing until it ends.
        game.wait_until(lambda: game.type("x") or game.exit_status() is not None,
                        "the game to end after a key")
        self.assertEqual(game.exit_status(), 0)
        self.assertEqual(game.restore_problems(), [])


class WithoutATerminalTest(unittest.TestCase):
    def test_refuses_to_run_when_input_or_output_is_not_a_terminal(self):
        binary = default_binary()
        if not os.access(binary, os.X_OK):
            self.fail(f"no game binary at {binary}")
        done = subprocess.run([binary], stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=10)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, b"")
        self.assertIn(b"terminal", done.stderr)


class HeldKeysTest(RawPtyTestCase):
    def test_keys_typed_ahead_are_answered_with_one_picture(self):
        pid, master, _ = self.start()
        self.assertIn(b"uLos pelist", self.read_for(master, 1.0))
        os.write(master, b"\x1bOB" * 51)  # a held-down Down: five items, so one item on
        answer = self.read_for(master, 0.5)
        # The cursor waited at the highlighted item: its redraw needs no address.
        self.assertIn(b"Uusi peli\x1b[11;31H", answer, "the highlight leaves the first item")
        self.assertIn(b"Tekij\xc3\xa4t ja apua", answer, "and is drawn on the second")
        self.assertTrue(answer.endswith(b"\x1b[11;31H"), "the cursor waits at the second")
        # One move of the highlight is some 50 bytes; a picture per key would be 2 500.
        self.assertLess(len(answer), 200, answer[:200])
        os.write(master, b"l")
        self.read_for(master, 0.3)
        status = self.wait_for_exit(pid, 5)
        self.assertTrue(status is not None and os.WIFEXITED(status), status)


if __name__ == "__main__":
    unittest.main()
