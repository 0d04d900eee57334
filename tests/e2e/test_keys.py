"""Every key the player can press is a key: the keys the game gives no meaning still end a
wait for any key."""

import unittest

from tmux_harness import GameTestCase

REFUSAL = "Tuntematon komento"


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


if __name__ == "__main__":
    unittest.main()
