"""The bank in a real terminal: a refused loan, a repayment, an author hired and then shown as
the current author, and a debt repaid with the amount the bank shows for it."""

import unittest

from tmux_harness import GameTestCase


def save_with_account(money, debt):
    return {
        "save001.kts": "Pieni velka\r\n",
        "save002.kts": "\r\n",
        "save001.sav": (f" {money}  {debt}  1901  0  0  0  0  0  0  20000  520  520  0  0"
                        " Aapo Kivirant\r\n"),
    }


# Debts the bank shows other than they are stored, each repaid with the amount shown: a debt
# a hair less than the 3138.428 a player types, repaid whole; and a debt of 1234567.375, shown
# as the 1234567 the money holds, of which 1234567 is repaid and the eighths stay.
SHOWN_DEBTS = [
    # money, debt, shown and typed, accounts after: money, debt, repaid
    ("10000", "3138.4277", "3138.428", "6861.572", "0", "3138.428"),
    ("1234567", "1234567.375", "1234567", "0", ".375", "1234567"),
]


class BankTest(GameTestCase):
    def open_bank(self):
        game = self.start_new_game()
        game.type("p")
        game.press("Enter")
        game.wait_for("5.) Palkkaa kirjailija", row=7, column=5)
        return game


    def test_loan_repayment_and_author(self):
        game = self.open_bank()
        self.assertEqual(game.row(1), " " * 34 + "Pankki")

        game.command("3")
        game.wait_for("Paljonko pyydät lainaa?", row=11, column=5)
        game.command("100 000")
        game.wait_for("Sinulla on liikaa vanhoja lainoja!", row=13, column=5)
        game.type("x")
        game.wait_until(lambda: game.row(13) == "", "the bank menu drawn afresh")

        game.command("2")
        game.wait_for("Paljonko haluat maksaa velkoja?", row=11, column=5)
        game.command("200000")
        game.wait_until(lambda: game.row(11) == "", "the bank menu after the repayment")
        game.command("1")
        game.wait_for("Raha : 300000  latia.", row=9, column=5)
        self.assertEqual(game.text_at(10, 5, 20), "Velat: 800000  latia")
        self.assertEqual(game.text_at(11, 5, 30), "Maksetut velat: 200000  latia.")
        game.type("x")
        game.wait_until(lambda: game.row(9) == "", "the bank menu after the accounts")

        game.command("5")
        game.wait_for("Nykyinen kirjailija    : Aapo Kivirant", row=15, column=5)
        game.command("4")
        game.wait_until(lambda: game.row(15) == "", "the bank menu after the hire")
        game.command("5")
        game.wait_for("Nykyinen kirjailija    : Eemeli K. Sarvi", row=15, column=5)
        game.wait_for("Rahasi                 : 200000  latia.", row=13, column=5)
        game.press("Enter")  # an empty choice hires nobody

        game.wait_until(lambda: game.row(15) == "", "the bank menu again")
        game.command("exit")
        game.wait_for("[U]usi kirja", row=4, column=30)

    def test_a_debt_repaid_as_the_bank_shows_it(self):
        for money, debt, shown, money_after, debt_after, repaid in SHOWN_DEBTS:
            with self.subTest(debt=debt):
                game = self.start_new_game(files=save_with_account(money, debt))
                game.command("l")
                game.wait_for("1.) Pieni velka", row=3, column=1)
                game.command("1")
                game.wait_for("[A]pua", row=9, column=30)
                game.command("p")
                game.wait_for("5.) Palkkaa kirjailija", row=7, column=5)

                game.command("2")
                game.wait_for(f"Sinulla on velkaa:  {shown}  latia.", row=9, column=5)
                game.wait_for("Paljonko haluat maksaa velkoja?", row=11, column=5)
                game.command(shown)
                game.wait_until(lambda: game.row(11) == "", "the bank menu after the repayment")
                self.assertEqual(game.row(13), "", "no refusal")

                game.command("1")
                game.wait_for(f"Velat: {debt_after}  latia.", row=10, column=5)
                self.assertEqual(game.row(9).strip(), f"Raha : {money_after}  latia.")
                self.assertEqual(game.row(11).strip(), f"Maksetut velat: {repaid}  latia.")
                game.type("x")
                game.wait_until(lambda: game.row(9) == "", "the bank menu after the accounts")
                game.command("exit")
                game.wait_for("[U]usi kirja", row=4, column=30)

if __name__ == "__main__":
    unittest.main()
