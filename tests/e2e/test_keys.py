"""Every key the player can press is a key: the keys the game gives no meaning still end a
wait for any key, and Alt with a key (Esc and the key in one write) is one key, not an Esc
and a letter; the wait for more after an Esc lasts its whole time."""

import time
import unittest

from tmux_harness import GameTestCase

REFUSAL = "Tuntematon komento"
TITLE = "***T*O*R*V*E*N*K*A*S* *P*E*L*I***"
BEST_PLAYER = "The Best Player of Torvenkas peli:"
SETTLE = 0.5  # seconds: many times the wait for more after an Esc


def holds(game, condition, description, seconds=SETTLE):
    """Fails as soon as condition() stops holding within the given time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            raise AssertionError(f"{description} no longer holds; screen:\n{game.dump()}")
        time.sleep(0.02)


class AnyKeyTest(GameTestCase):
    def test_keys_without_a_meaning_end_the_wait_for_any_key(self):
        game = self.start_new_game()
        for key in ("Home", "End", "IC", "DC", "F1", "F10", "F12", "C-a", "C-Left", "S-F3"):
            with self.subTest(key=key):
                game.type("x")
                game.press("Enter")
                game.wait_for(REFUSAL, row=11, column=30)
                game.press(key)
                game.wait_until(lambda: REFUSAL not in game.row(11), f"{key} to end the wait")
                game.wait_for("[A]pua", row=9, column=30)
        self.assertIsNone(game.exit_status())

    def test_a_sequence_the_terminal_does_not_name_is_one_key(self):
        game = self.start_new_game()
        game.type("x")
        game.press("Enter")
        game.wait_for(REFUSAL, row=11, column=30)
        game.send_bytes(b"\x1b[25~")  # not in the terminal's description
        game.wait_until(lambda: REFUSAL not in game.row(11), "the key to end the wait")
        game.wait_for("[A]pua", row=9, column=30)
        self.assertEqual(game.row(10), "", "nothing of it typed at the command prompt")
        game.send_bytes(b"\x1b[1;9Z")
        game.type("u")
        game.press("Enter")
        game.wait_for("Painata kirja!!!", row=11, column=20)  # the command was just "u"


class AltKeyTest(GameTestCase):
    def test_alt_x_on_help_neither_leaves_it_nor_types_at_the_prompt(self):
        game = self.start_new_game()
        game.type("a")
        game.press("Enter")
        game.wait_for("Paina ESCiä.", row=13, column=4)
        game.send_bytes(b"\x1bx")
        holds(game, lambda: game.row(13).strip() == "Paina ESCiä.", "the help screen")
        game.press("Escape")
        game.wait_for("[A]pua", row=9, column=30)
        self.assertEqual(game.row(10), "", "nothing typed at the command prompt")
        game.type("u")
        game.press("Enter")
        game.wait_for("Painata kirja!!!", row=11, column=20)  # the command was just "u"

    def test_alt_q_on_the_high_score_view_does_not_end_the_program(self):
        game = self.start_game()
        game.wait_for("Parhaat pisteet", row=13, column=31)
        game.type("p")
        game.wait_for(BEST_PLAYER, row=1, column=19)
        game.send_bytes(b"\x1bq")
        holds(game, lambda: game.exit_status() is None and BEST_PLAYER in game.row(1),
              "the high-score view")
        game.press("Escape")
        game.wait_for("Parhaat pisteet", row=13, column=31)
        self.assertIsNone(game.exit_status())

    def test_alt_keys_on_the_title_do_not_quit_and_esc_still_does(self):
        game = self.start_game()
        game.wait_for("Uusi peli", row=10, column=31)
        for alt_key in (b"\x1bl", b"\x1bq", b"\x1bQ", b"\x1b1", b"\x1b\xc3\xa4"):
            with self.subTest(alt_key=alt_key):
                game.send_bytes(alt_key)
                holds(game, lambda: game.exit_status() is None and TITLE in game.row(8),
                      "the title")
        game.press("Escape")
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertEqual(game.restore_problems(), [])


class EscWaitTest(GameTestCase):
    def test_a_window_change_does_not_cut_the_wait_after_an_esc_short(self):
        # A key's sequence cut between two reads, with the window changed in between.
        game = self.start_game(env={"ESCDELAY": "1500"})
        game.wait_for("Uusi peli", row=10, column=31)
        game.send_bytes(b"\x1b")
        time.sleep(0.1)
        game.resize(80, 49)
        time.sleep(0.3)
        game.send_bytes(b"[B")  # the rest of Down
        game.wait_for_colour(11, 31, 4)
        self.assertIsNone(game.exit_status())


if __name__ == "__main__":
    unittest.main()
