"""The bank in a real terminal: a refused loan, a repayment, and an author hired and then
shown as the current author."""

import unittest

from tmux_harness import GameTestCase


class BankTest(GameTestCase):
    def open_bank(self):
        game = self.start_new_game()
        game.type("p")
        game.press("Enter")
        game.wait_for("5.) Palkkaa kirjailija", row=7, column=5)
        return game

    def command(self, game, text):
        game.type(text)
        game.press("Enter")

    def test_loan_repayment_and_author(self):
        game = self.open_bank()
        self.assertEqual(game.row(1), " " * 34 + "Pankki")

        self.command(game, "3")
        game.wait_for("Paljonko pyydät lainaa?", row=11, column=5)
        self.command(game, "100 000")
        game.wait_for("Sinulla on liikaa vanhoja lainoja!", row=13, column=5)
        game.type("x")
        game.wait_until(lambda: game.row(13) == "", "the bank menu drawn afresh")

        self.command(game, "2")
        game.wait_for("Paljonko haluat maksaa velkoja?", row=11, column=5)
        self.command(game, "200000")
        game.wait_until(lambda: game.row(11) == "", "the bank menu after the repayment")
        self.command(game, "1")
        game.wait_for("Raha : 300000  latia.", row=9, column=5)
        self.assertEqual(game.text_at(10, 5, 20), "Velat: 800000  latia")
        self.assertEqual(game.text_at(11, 5, 30), "Maksetut velat: 200000  latia.")
        game.type("x")
        game.wait_until(lambda: game.row(9) == "", "the bank menu after the accounts")

        self.command(game, "5")
        game.wait_for("Nykyinen kirjailija    : Aapo Kivirant", row=15, column=5)
        self.command(game, "4")
        game.wait_until(lambda: game.row(15) == "", "the bank menu after the hire")
        self.command(game, "5")
        game.wait_for("Nykyinen kirjailija    : Eemeli K. Sarvi", row=15, column=5)
        game.wait_for("Rahasi                 : 200000  latia.", row=13, column=5)
        game.press("Enter")  # an empty choice hires nobody

        game.wait_until(lambda: game.row(15) == "", "the bank menu again")
        self.command(game, "exit")
        game.wait_for("[U]usi kirja", row=4, column=30)


if __name__ == "__main__":
    unittest.main()
