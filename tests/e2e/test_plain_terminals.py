"""Terminals other than a colour xterm: without colours (TERM=vt100) and with NO_COLOR set the
game draws no colour and marks the choice in reverse video; a terminal that cannot place the
cursor (TERM=dumb) is refused with one line and exit status 1; on a vt100, which has no
alternate screen, "q" on the title menu leaves the screen cleared and "l" leaves the title."""

import os
import pty
import unittest

from tmux_harness import EXIT_MARKER, GameTestCase, default_binary

TITLE = "***T*O*R*V*E*N*K*A*S* *P*E*L*I***"
ITEM_ROWS = range(10, 15)


class WithoutColourTest(GameTestCase):
    def assert_no_colour(self, game):
        coloured = [(row, column, cell) for row, cells in enumerate(game.cells(), 1)
                    for column, cell in enumerate(cells, 1)
                    if cell.colour is not None or cell.background is not None]
        self.assertEqual(coloured[:3], [], "cells drawn in colour")

    @staticmethod
    def reversed_rows(game):
        cells = game.cells()
        return [row for row in ITEM_ROWS if cells[row - 1][30].reverse]

    def test_title_menu_highlight_in_reverse_video_moves_with_the_arrows(self):
        for env in ({"TERM": "vt100"}, {"NO_COLOR": "1"}):
            with self.subTest(env=env):
                game = self.start_game(env=env)
                game.wait_for(TITLE, row=8, column=23)
                game.wait_for("uLos pelistä", row=14, column=31)
                self.assert_no_colour(game)
                self.assertEqual(self.reversed_rows(game), [10])
                for key, row in (("Down", 11), ("Down", 12), ("Up", 11), ("Up", 10), ("Up", 14)):
                    game.press(key)
                    game.wait_until(lambda: self.reversed_rows(game) == [row],
                                    f"only row {row} in reverse video after {key}")
                self.assert_no_colour(game)
                game.type("l")
                self.assertEqual(game.wait_for_exit(), 0)
                problems = game.restore_problems()
                if env.get("TERM") == "vt100":
                    # No alternate screen on a vt100: the shell's text cannot come back.
                    problems.remove("the shell's text before the game is not back on the screen")
                self.assertEqual(problems, [])
                game.close()

    def test_only_q_leaves_a_cleared_screen_without_an_alternate_screen(self):
        for key, title_stays in (("l", True), ("q", False)):
            with self.subTest(key=key):
                game = self.start_game(env={"TERM": "vt100"})
                game.wait_for("uLos pelistä", row=14, column=31)
                game.type(key)
                self.assertEqual(game.wait_for_exit(), 0)
                rows = [row for row in game.screen() if row.strip()]
                self.assertEqual(any(TITLE in row for row in rows), title_stays, rows)
                if not title_stays:
                    self.assertEqual([row.split()[0] for row in rows], [EXIT_MARKER], rows)
                game.close()

    def test_empty_no_color_keeps_the_colours(self):
        game = self.start_game(env={"NO_COLOR": ""})
        game.wait_for(TITLE, row=8, column=23)
        game.wait_for_colour(10, 31, 4)
        self.assertFalse(game.cell(10, 31).reverse)

    def test_headings_are_dim_without_colour(self):
        game = self.start_new_game(env={"NO_COLOR": "1"})
        self.assertTrue(game.cell(2, 27).dim, game.cell(2, 27))
        self.assertFalse(game.cell(4, 31).dim)


class WithoutCursorAddressingTest(unittest.TestCase):
    def test_dumb_terminal_is_refused_with_one_line_and_status_1(self):
        binary = default_binary()
        pid, fd = pty.fork()
        if pid == 0:
            os.environ["TERM"] = "dumb"
            os.execv(binary, [binary])
        output = b""
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        _, status = os.waitpid(pid, 0)
        os.close(fd)
        self.assertEqual(os.waitstatus_to_exitcode(status), 1)
        self.assertEqual(output, b"torvenkas: terminal 'dumb' cannot place the cursor; "
                                 b"try TERM=xterm-256color\r\n")


if __name__ == "__main__":
    unittest.main()
