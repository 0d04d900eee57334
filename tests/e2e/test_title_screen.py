"""The title screen in a real terminal: its text and colours, the highlight under the arrow
keys, and every way out leaving the terminal as it was found."""

import signal
import unittest

from tmux_harness import BLACK, CYAN, RED, GameTestCase

TITLE = "***T*O*R*V*E*N*K*A*S* *P*E*L*I***"
ITEMS = {10: "Uusi peli", 11: "Tekijät ja apua", 12: "Säätimet",
         13: "Parhaat pisteet", 14: "uLos pelistä"}


class TitleScreenTest(GameTestCase):
    def start_on_title(self):
        game = self.start_game()
        game.wait_for(TITLE, row=8, column=23)
        game.wait_for(ITEMS[14], row=14, column=31)
        return game

    @staticmethod
    def highlighted_rows(game):
        cells = game.cells()
        return [row for row in ITEMS if cells[row - 1][30].colour == RED]

    def test_title_and_menu_in_their_places_and_colours(self):
        game = self.start_on_title()
        self.assertEqual(game.text_at(8, 23, len(TITLE)), TITLE)
        self.assertEqual(game.colours(8, 23, len(TITLE)), {CYAN})
        for row, text in ITEMS.items():
            with self.subTest(row=row):
                self.assertEqual(game.row(row), " " * 30 + text)
                self.assertEqual(game.colours(row, 31, len(text)), {RED if row == 10 else CYAN})
        self.assertEqual(game.cell(8, 23).background, BLACK)
        self.assertEqual(game.cell(30, 40).background, BLACK)

    def test_arrow_keys_move_the_highlight_and_wrap(self):
        game = self.start_on_title()
        steps = [("Up", 14), ("Down", 10), ("Down", 11), ("Down", 12), ("Up", 11),
                 ("Up", 10), ("Up", 14), ("Up", 13)]
        for key, row in steps:
            game.press(key)
            game.wait_until(lambda: self.highlighted_rows(game) == [row],
                            f"only row {row} highlighted after {key}")

    def test_every_way_out_restores_the_terminal(self):
        ways_out = [
            ("l", lambda game: game.type("l"), 0),
            ("q", lambda game: game.type("q"), 0),
            ("Esc", lambda game: game.press("Escape"), 0),
            ("Enter on the last item", lambda game: game.press("Up", "Enter"), 0),
            ("Ctrl+C", lambda game: game.press("C-c"), 0),
            ("SIGTERM", lambda game: game.send_signal(signal.SIGTERM), 128 + signal.SIGTERM),
            ("SIGHUP", lambda game: game.send_signal(signal.SIGHUP), 128 + signal.SIGHUP),
        ]
        for name, leave, status in ways_out:
            with self.subTest(way_out=name):
                game = self.start_on_title()
                leave(game)
                self.assertEqual(game.wait_for_exit(), status)
                self.assertEqual(game.restore_problems(), [])
                game.close()


if __name__ == "__main__":
    unittest.main()
