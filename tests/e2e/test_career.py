"""The end of a game in a real terminal: a saved game near its end is loaded, a big-profit
book promotes the player, the next book completes the game, the player types a name for the
record, and the record is shown from the main menu and kept in its file; keys typed early
on the report are dropped by the screens after it."""

import time
import unittest

from tmux_harness import CYAN, RED, GameTestCase

# Fourteen numbers in the number text format, then the author: money 24 900 000, no debt,
# the year 1950, an author famous enough that any book sells far past 1 100 000 latia of
# profit, six big-profit books and the first promotion behind.
NEAR_THE_END = (" 2.49E+07  0  1950  0  10000  1000000  3E+07  0  100000  20000  520  520"
                "  6  1 Aapo Kivirant\r\n")


class CareerTest(GameTestCase):
    def start_loaded_game(self):
        game = self.start_new_game(files={
            "save001.kts": "Loppusuora\r\n",
            "save002.kts": "\r\n",
            "save001.sav": NEAR_THE_END,
        })
        game.type("l")
        game.press("Enter")
        game.wait_for("1.) Loppusuora", row=3, column=1)
        game.wait_for("Anna ladattava numero", row=6, column=1)
        game.type("1")
        game.press("Enter")
        game.wait_for("[A]pua", row=9, column=30)
        return game

    def test_a_promotion_then_the_end_of_the_game_and_the_record(self):
        game = self.start_loaded_game()

        game.print_book("Aarresaari")
        self.assertEqual(game.row(6), "Vuosi           :  1951")
        game.type("x")  # any key opens the promotion
        game.wait_for("Onnea!!! Olet nyt kohonnut ylijohtajaksi kirjakustantajakonsernissasi!!!",
                      row=1, column=9)
        self.assertTrue(game.row(3).startswith(
            "Kirjaliitto lahjoittaa sinulle 800 000. Rahasi on nyt  2"), game.row(3))
        self.assertEqual(game.row(4), "Paina ESCiä!!!")
        game.type("a")  # only ESC leaves
        game.press("Escape")
        game.wait_for("[U]usi kirja", row=4, column=30)

        game.print_book("Kultainen kompassi")
        self.assertEqual(game.row(5), "Arvo            : Ylijohtaja")
        game.press("Enter")  # the money is past 25 000 000 and the debt is paid
        game.wait_for("Pääsit parhaaksi kustantajaksi. Kirjoita nimesi (8 DOS-standr. merkkiä):",
                      row=1, column=1)
        game.type("Voittaja")
        game.press("Enter")
        game.wait_for("Nimi                : Voittaja", row=10, column=1)
        self.assertEqual(game.row(2), "Voittaja")
        self.assertEqual(game.row(3), " Vuosi  1952 , pääsit pelin läpi!!!")
        self.assertTrue(game.row(4).startswith(" Rahaakin sinulle jäi  2.5"), game.row(4))
        self.assertEqual(game.row(11), "Kustantajannimi     : Vilhari")
        self.assertEqual(game.row(12), "Kustantamonnimi     : Vilhar-Kaldenbom osake-yhtiö")
        self.assertEqual(game.row(15), "Paina ESCiä.")
        self.assertEqual(game.colour(15, 1), RED)
        game.press("Escape")
        game.wait_for("***T*O*R*V*E*N*K*A*S* *P*E*L*I***", row=8, column=23)

        record = (game.game_dir / "listan.lst").read_bytes()
        lines = record.split(b"\r\n")
        self.assertEqual(len(lines), 7, record)
        self.assertTrue(lines[0].startswith(b" 2.5"), record)
        self.assertEqual(lines[1:], [b"Voittaja", "Vilhar-Kaldenbom osake-yhtiö".encode("cp437"),
                                     b"Vilhari", b"VKOY", b"Helsinki", b""])

        game.type("p")
        game.wait_for("The Best Player of Torvenkas peli:", row=1, column=19)
        self.assertEqual(game.row(4), "Nimi                : Voittaja")
        self.assertEqual(game.row(9), "Paina ESCiä.")
        self.assertEqual(game.colour(1, 19), CYAN)
        game.press("Escape")
        game.wait_for("Parhaat pisteet", row=13, column=31)
        self.assertEqual((game.game_dir / "listan.lst").read_bytes(), record)

        game.type("l")
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertEqual(game.restore_problems(), [])

    def test_keys_typed_on_the_report_are_dropped_by_the_screens_after_it(self):
        game = self.start_loaded_game()

        game.print_book("Aarresaari")
        game.send_bytes(b"xu\r\x1b")  # the first key opens the promotion, the rest were early
        game.wait_for("Onnea!!! Olet nyt kohonnut ylijohtajaksi kirjakustantajakonsernissasi!!!",
                      row=1, column=9)
        time.sleep(0.5)  # long enough for an early ESC to have taken the screen away
        self.assertEqual(game.row(4), "Paina ESCiä!!!")
        game.press("Escape")
        game.wait_for("[U]usi kirja", row=4, column=30)

        game.print_book("Kultainen kompassi")
        game.send_bytes(b"xu\r")  # the first key ends the game, "u" and Enter were early
        game.wait_for("Pääsit parhaaksi kustantajaksi. Kirjoita nimesi (8 DOS-standr. merkkiä):",
                      row=1, column=1)
        game.type("Voittaja")
        game.press("Enter")
        game.wait_for("Nimi                : Voittaja", row=10, column=1)
        self.assertEqual(game.row(2), "Voittaja")
        game.press("Escape")
        game.wait_for("***T*O*R*V*E*N*K*A*S* *P*E*L*I***", row=8, column=23)
        game.type("l")
        self.assertEqual(game.wait_for_exit(), 0)

    def test_the_record_of_a_fresh_installation(self):
        game = self.start_game()
        game.wait_for("Parhaat pisteet", row=13, column=31)
        game.type("p")
        game.wait_for("The Best Player of Torvenkas peli:", row=1, column=19)
        self.assertEqual(game.row(3), "Rahat               :  0")
        game.press("Escape")
        game.wait_for("Parhaat pisteet", row=13, column=31)
        self.assertEqual(list(game.game_dir.iterdir()), [])
        game.type("l")
        self.assertEqual(game.wait_for_exit(), 0)

    def test_the_shared_record_is_the_one_shown(self):
        shared = self.game_directory()
        (shared / "listan.lst").write_bytes(" 3E+07 \r\nYhteinen\r\nYhtiö\r\nKustantaja\r\nYO\r\n"
                                            "Turku\r\n".encode("cp437"))
        game = self.start_game(files={"listan.lst": " 5 \r\nOma\r\nO\r\nO\r\nO\r\nO\r\n"},
                               env={"TORVENKAS_SHARED_DIR": str(shared)})
        game.wait_for("Parhaat pisteet", row=13, column=31)
        game.type("p")
        game.wait_for("Nimi                : Yhteinen", row=4, column=1)
        self.assertEqual(game.row(3), "Rahat               :  3E+07")
        game.press("Escape")
        game.wait_for("Parhaat pisteet", row=13, column=31)
        game.type("l")
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertEqual((game.game_dir / "listan.lst").read_bytes(), b" 5 \r\nOma\r\nO\r\nO\r\nO\r\nO\r\n")


if __name__ == "__main__":
    unittest.main()
