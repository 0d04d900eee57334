"""A game kept across two runs of the program: saved to slot 2 under a title, the program
quit, started again in the same directory, the slot quick-loaded from the options screen and
its figures read on the statistics screen; and a game that owns a bought press, a hired author
and a rank still owns them after such a load, so the bank will not sell them again."""

import unittest

from tmux_harness import LIGHT_GREY, GameTestCase

# A save as an older game wrote it, the line alone: 15 000 000 latia, no debt, the press a game
# starts with, seven big-profit books and the second promotion behind.
RICH_AND_PROMOTED = (" 1.5E+07  0  1930  0  0  1000000  0  0  0  20000  520  520  7  2"
                     " Aapo Kivirant\r\n")


class SavesTest(GameTestCase):

    def repay_at_the_bank(self, game, amount):
        game.command("p")
        game.wait_for("2.) Maksa velkoja", row=4, column=5)
        game.command("2")
        game.wait_for("Paljonko haluat maksaa velkoja?", row=11, column=5)
        game.command(amount)
        game.wait_until(lambda: game.row(11) == "", "the bank menu after the repayment")
        game.command("exit")
        game.wait_for("[L]ataa", row=8, column=30)

    def save_to_slot_two(self, game, title):
        game.command("t")
        game.wait_for("Anna tallennettava numero(1,2 tai ENTER=takaisin):", row=6, column=1)
        game.command("2")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.command(title)
        game.wait_for("[L]ataa", row=8, column=30)

    def quit_the_program(self, game):
        self.assertEqual(game.quit_from_company_menu(), 0)
        game.close()

    def quick_load_slot_two(self, directory, title):
        game = self.start_game(game_dir=directory)
        game.wait_for("Säätimet", row=12, column=31)
        game.type("s")
        game.wait_for("1.) Hidastus  (+/-):  0", row=3, column=1)
        game.type("L")
        game.wait_for("2.) " + title, row=9, column=1)
        game.wait_for("1, 2 tai ENTER=takaisin :", row=11, column=1)
        game.command("2")
        game.wait_for("[L]ataa", row=8, column=30)
        return game

    def choose_at_the_bank(self, game, item, current, choice):
        """Opens a bank item, waits for its row of what the company has, and chooses."""
        game.command(item)
        game.wait_for(current, row=15, column=1 if item == "4" else 5)
        game.command(choice)

    def refused(self, game, message, row, column):
        game.wait_for(message, row=row, column=column)
        game.type("x")
        game.wait_until(lambda: game.row(row) == "", "the bank menu after the refusal")

    def test_save_quit_start_again_and_quick_load(self):
        directory = self.game_directory()
        game = self.start_new_game(game_dir=directory)
        self.repay_at_the_bank(game, "200000")

        game.command("t")
        game.wait_for("Pelin tallennus", row=1, column=30)
        self.assertEqual(game.row(4), "2.)")
        game.wait_for("Anna tallennettava numero(1,2 tai ENTER=takaisin):", row=6, column=1)
        game.command("2")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.command("Kesäpeli")
        game.wait_for("[L]ataa", row=8, column=30)
        self.assertEqual(sorted(p.name for p in directory.iterdir()),
                         ["save002.kts", "save002.sav"])
        self.assertEqual((directory / "save002.kts").read_bytes(), b"Kes\x84peli\r\n")
        self.quit_the_program(game)

        again = self.start_game(game_dir=directory)
        again.wait_for("Säätimet", row=12, column=31)
        again.type("s")
        again.wait_for("1.) Hidastus  (+/-):  0", row=3, column=1)
        again.type("L")
        again.wait_for("2.) Kesäpeli", row=9, column=1)
        self.assertEqual(again.row(8), "1.)")
        again.wait_for("1, 2 tai ENTER=takaisin :", row=11, column=1)
        again.command("2")
        again.wait_for("[L]ataa", row=8, column=30)

        again.command("i")
        again.wait_for("Tilastotiedot", row=1, column=30)
        self.assertEqual(again.row(2), "    Rahaa                 : 300000  latia.")
        self.assertEqual(again.row(3), "    Velka                 : 800000  latia.")
        self.assertEqual(again.row(4), "    Maks. velat           : 200000  latia.")
        self.assertEqual(again.row(11), "    Kirjailija            : Aapo Kivirant")
        self.assertEqual(again.colour(2, 5), LIGHT_GREY)
        again.press("Escape")
        again.wait_for("[A]pua", row=9, column=30)

    def test_a_fresh_run_keeps_the_bought_press_the_author_and_the_rank(self):
        directory = self.game_directory()
        game = self.start_new_game(game_dir=directory, files={
            "save001.kts": "Rikas\r\n",
            "save002.kts": "\r\n",
            "save001.sav": RICH_AND_PROMOTED,
        })
        game.command("l")
        game.wait_for("1.) Rikas", row=3, column=1)
        game.command("1")
        game.wait_for("[A]pua", row=9, column=30)
        game.command("p")
        game.wait_for("5.) Palkkaa kirjailija", row=7, column=5)
        self.choose_at_the_bank(game, "4", "Nykyinen = Sony II 144bbs", "2")
        game.wait_until(lambda: game.row(15) == "", "the bank menu after the purchase")
        self.choose_at_the_bank(game, "5", "Nykyinen kirjailija    : Aapo Kivirant", "1")
        game.wait_until(lambda: game.row(15) == "", "the bank menu after the hire")
        game.command("exit")
        game.wait_for("[L]ataa", row=8, column=30)
        self.save_to_slot_two(game, "Kesken")
        lines = (directory / "save002.sav").read_bytes().split(b"\r\n")
        self.assertEqual(lines[0], b" 8500000  0  1930  0  25  1000000  0  0  0  75000  570  560"
                                   b"  7  2 Uolevi Tarmos  ")
        self.assertEqual(lines[1:], [b"Filips bbs16 ", b"Ylijohtaja", b"Vilhari",
                                     "Vilhar-Kaldenbom osake-yhtiö".encode("cp437"), b"VKOY",
                                     b"Helsinki", b""])
        self.quit_the_program(game)

        again = self.quick_load_slot_two(directory, "Kesken")
        again.command("i")
        again.wait_for("Tilastotiedot", row=1, column=30)
        self.assertEqual(again.row(9), "    Painokone             : Filips bbs16")
        self.assertEqual(again.row(11), "    Kirjailija            : Uolevi Tarmos")
        self.assertEqual(again.row(12), "    Arvo                  : Ylijohtaja")
        again.press("Escape")
        again.wait_for("[A]pua", row=9, column=30)

        again.command("p")
        again.wait_for("5.) Palkkaa kirjailija", row=7, column=5)
        self.choose_at_the_bank(again, "4", "Nykyinen = Filips bbs16", "2")
        self.refused(again, "Et voi ostaa samaa painokonetta!", row=19, column=1)
        self.choose_at_the_bank(again, "5", "Nykyinen kirjailija    : Uolevi Tarmos", "1")
        self.refused(again, "Et voi palkata samaa kirjailijaa!", row=18, column=5)
        again.command("1")
        again.wait_for("Raha : 8500000  latia.", row=9, column=5)
        again.type("x")
        again.wait_until(lambda: again.row(9) == "", "the bank menu after the accounts")
        again.command("exit")
        again.wait_for("[U]usi kirja", row=4, column=30)


if __name__ == "__main__":
    unittest.main()
