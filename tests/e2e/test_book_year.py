"""One year of the game in a real terminal: a new game, one book designed on the live form,
printed, its report read, and back through the company menu to the title screen."""

import unittest

from tmux_harness import GREEN, LIGHT_GREEN, LIGHT_GREY, RED, GameTestCase


class BookYearTest(GameTestCase):
    def open_form(self, game):
        game.type("u")
        game.press("Enter")
        game.wait_for("Painata kirja!!!", row=11, column=20)
        game.wait_for(" 10  sivua.", row=4, column=51)  # the first cost step ran

    def test_one_book_from_a_new_game_back_to_the_title_screen(self):
        game = self.start_new_game()
        self.open_form(game)
        self.assertEqual(game.colour(3, 20), RED)
        self.assertEqual(game.colour(4, 20), LIGHT_GREY)
        self.assertEqual(game.colour(11, 20), LIGHT_GREEN)
        self.assertEqual(game.text_at(19, 15, 30), "Painoon tarvittava raha  1400 ")

        game.press("Right")
        game.wait_for("?", row=3, column=50)
        game.type("Aarresaari")
        game.press("Enter")
        game.wait_for_colour(4, 20, RED)
        game.press("PPage", "PPage")
        game.wait_for(" 110  sivua.", row=4, column=51)
        game.press("Down", "Right", "Right", "Right", "Right")
        game.wait_for(" 5  henkilöä.", row=5, column=51)
        game.press("Down", "Down", "Down", "PPage", "PPage")
        game.wait_for(" 20  latia.", row=8, column=51)
        self.assertEqual(game.text_at(3, 52, 10), "Aarresaari")

        game.press("Down", "Down", "Down")
        game.wait_for_colour(11, 20, RED)
        game.press("Enter")
        game.wait_for("Oletko varma, että haluat painattaa kirjan", row=12, column=1)
        game.type("k")

        game.wait_for("Aarresaari", row=1, column=30)
        game.wait_for("Paina ESCiä!!!", row=18, column=1)
        self.assertEqual(game.row(2), " " * 29 + "Aapo Kivirant")
        self.assertEqual(game.row(4), "Painettu Sony II 144bbs:llä.")
        self.assertEqual(game.row(5), "Arvo            : Beginner")
        self.assertEqual(game.row(6), "Vuosi           :  1901")
        self.assertEqual(game.row(7), "Kirjan: sivut   :  110  sivua.")
        self.assertEqual(game.row(13), "Painetut kirjat :  1000  kirjaa.")
        self.assertEqual(game.text_at(16, 1, 13), "Vero ( 17.5 %")
        self.assertEqual(game.colours(1, 30, 10), {GREEN})  # the first report's colour
        self.assertEqual(game.colour(18, 1), RED)

        game.type("x")  # any other key only redraws the prompt
        game.press("Escape")
        game.wait_for("[U]usi kirja", row=4, column=30)
        game.type("exit")
        game.press("Enter")
        game.wait_for("Oletko varma, että haluat poistua pelistä (k/e)?", row=9, column=15)
        game.type("k")
        game.press("Enter")
        game.wait_for("***T*O*R*V*E*N*K*A*S* *P*E*L*I***", row=8, column=23)
        self.assertEqual(game.colour(10, 31), RED)

        game.type("l")
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertEqual(game.restore_problems(), [])

    def test_a_held_down_arrow_is_followed_at_once(self):
        game = self.start_new_game()
        self.open_form(game)
        game.press("Down")
        game.wait_for_colour(4, 20, RED)
        game.press(*["Right"] * 60)
        game.wait_for(" 310  sivua.", row=4, column=51, timeout=3)


if __name__ == "__main__":
    unittest.main()
