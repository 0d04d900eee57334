"""The cursor at the focus in a real terminal: screen readers and braille displays follow
it, so at every wait it stands at the highlighted item, the form's row or the question;
hidden unless --cursor (or TORVENKAS_CURSOR) asks to keep it visible."""

import unittest

from tmux_harness import GameTestCase

ITEM_COLUMN = 31
MOVES = [("Down", 11), ("Down", 12), ("Up", 11), ("Up", 10), ("Up", 14), ("Down", 10)]


class FocusCursorTest(GameTestCase):
    def start_on_title(self, **options):
        game = self.start_game(**options)
        game.wait_for("uLos pelistä", row=14, column=31)
        game.wait_until(lambda: game.cursor() == (10, ITEM_COLUMN), "the cursor at Uusi peli")
        return game

    def follow_the_highlight(self, game, shown):
        for key, row in MOVES:
            with self.subTest(key=key, row=row):
                game.press(key)
                game.wait_until(lambda r=row: game.cursor() == (r, ITEM_COLUMN),
                                f"the cursor at row {row}")
                self.assertEqual(game.pane_flag("cursor_flag"), shown)

    def test_the_visible_cursor_follows_the_highlighted_item(self):
        for options in ({"args": ["--cursor"]}, {"env": {"TORVENKAS_CURSOR": "1"}}):
            with self.subTest(**{k: str(v) for k, v in options.items()}):
                self.follow_the_highlight(self.start_on_title(**options), "1")

    def test_without_the_option_the_cursor_is_hidden_but_at_the_focus(self):
        for options in ({}, {"env": {"TORVENKAS_CURSOR": "0"}}):
            with self.subTest(**{k: str(v) for k, v in options.items()}):
                self.follow_the_highlight(self.start_on_title(**options), "0")

    def test_the_form_row_and_a_typed_line_hold_the_cursor(self):
        game = self.start_new_game(args=["--cursor"])
        game.command("u")
        game.wait_for("Painata kirja!!!", row=11, column=20)
        game.wait_until(lambda: game.cursor() == (3, 20), "the cursor on the title row")
        game.press("Down")
        game.wait_until(lambda: game.cursor() == (4, 20), "the cursor on the pages row")
        self.assertEqual(game.pane_flag("cursor_flag"), "1")
        game.press("Up", "Right")  # the title is asked after "? " at column 50
        game.type("Aa")
        game.wait_until(lambda: game.cursor() == (3, 54), "the cursor after the typed title")


if __name__ == "__main__":
    unittest.main()
