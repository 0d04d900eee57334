"""A game kept across two runs of the program: saved to slot 2 under a title, the program
quit, started again in the same directory, the slot quick-loaded from the options screen and
its figures read on the statistics screen."""

import unittest

from tmux_harness import LIGHT_GREY, GameTestCase


class SavesTest(GameTestCase):
    def command(self, game, text):
        game.type(text)
        game.press("Enter")

    def repay_at_the_bank(self, game, amount):
        self.command(game, "p")
        game.wait_for("2.) Maksa velkoja", row=4, column=5)
        self.command(game, "2")
        game.wait_for("Paljonko haluat maksaa velkoja?", row=11, column=5)
        self.command(game, amount)
        game.wait_until(lambda: game.row(11) == "", "the bank menu after the repayment")
        self.command(game, "exit")
        game.wait_for("[L]ataa", row=8, column=30)

    def test_save_quit_start_again_and_quick_load(self):
        directory = self.game_directory()
        game = self.start_new_game(game_dir=directory)
        self.repay_at_the_bank(game, "200000")

        self.command(game, "t")
        game.wait_for("Pelin tallennus", row=1, column=30)
        self.assertEqual(game.row(4), "2.)")
        game.wait_for("Anna tallennettava numero(1,2 tai ENTER=takaisin):", row=6, column=1)
        self.command(game, "2")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        self.command(game, "Kesäpeli")
        game.wait_for("[L]ataa", row=8, column=30)
        self.assertEqual(sorted(p.name for p in directory.iterdir()),
                         ["save002.kts", "save002.sav"])
        self.assertEqual((directory / "save002.kts").read_bytes(), b"Kes\x84peli\r\n")

        self.command(game, "exit")
        game.wait_for("Oletko varma", row=9, column=15)
        self.command(game, "k")
        game.wait_for("Uusi peli", row=10, column=31)
        game.type("l")
        self.assertEqual(game.wait_for_exit(), 0)
        game.close()

        again = self.start_game(game_dir=directory)
        again.wait_for("Säätimet", row=12, column=31)
        again.type("s")
        again.wait_for("1.) Hidastus  (+/-):  0", row=3, column=1)
        again.type("L")
        again.wait_for("2.) Kesäpeli", row=9, column=1)
        self.assertEqual(again.row(8), "1.)")
        again.wait_for("1, 2 tai ENTER=takaisin :", row=11, column=1)
        self.command(again, "2")
        again.wait_for("[L]ataa", row=8, column=30)

        self.command(again, "i")
        again.wait_for("Tilastotiedot", row=1, column=30)
        self.assertEqual(again.row(2), "    Rahaa                 : 300000  latia.")
        self.assertEqual(again.row(3), "    Velka                 : 800000  latia.")
        self.assertEqual(again.row(4), "    Maks. velat           : 200000  latia.")
        self.assertEqual(again.row(11), "    Kirjailija            : Aapo Kivirant")
        self.assertEqual(again.colour(2, 5), LIGHT_GREY)
        again.press("Escape")
        again.wait_for("[A]pua", row=9, column=30)


if __name__ == "__main__":
    unittest.main()
