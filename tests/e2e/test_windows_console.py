"""The Windows build under wine, in tmux beside the native game: the same keys typed into both,
and each screen the Windows console shows held against the native one (every row's text, each
character's colour and reverse video, the cursor's place); a book year, the bank, a save and
its files byte for byte as the native game writes them, a fresh start and a quick load; the
end of a game and the best player's record, byte for byte too; and, with no directory named,
the files in the player's %APPDATA%\\torvenkas.

Skipped unless TORVENKAS_WINDOWS_BINARY names the Windows program (`make windows-test` does).
The games run through scripts/wine-run, each with its files' directory given as Windows
spells it.

Wine's console draws the Windows console on the tty itself, with quirks these tests allow for
and no more:
- The console's own default, light grey on black, is written as the terminal's default
  colours, so a character in the terminal's default colour counts as light grey, and
  backgrounds (black, or the default) are not compared.
- Esc followed at once by another key is read as Alt and that key: after an Esc the tests
  wait for its answer before the next key (as they do after every key anyway).
- It moves the terminal's cursor only while the console's cursor is shown: both games play
  with --cursor, so that the cursor's place (the player's focus) can be compared.
- It clears the terminal when the program starts and leaves the program's last picture there
  when it ends (the old screen is not given back): of the way out only the terminal's modes
  are checked.
- It leaves the tty's signal keys on, so Ctrl+C is also a SIGINT to the terminal's process
  group, which ends the harness's shell around the game: Ctrl+C is not among the ways out
  tried here (by hand, `sh -c 'scripts/wine-run torvenkas.exe; echo $?'` shows it ending the
  game with status 0).
What it cannot show at all (a resize of the window, the console's close event, the screen
given back) is for a real Windows console; README.md lists it."""

import getpass
import os
import pathlib
import re
import shutil
import subprocess
import time
import unittest

from tmux_harness import EXIT_MARKER, LIGHT_GREY, RED, GameTestCase

WINDOWS_BINARY = os.environ.get("TORVENKAS_WINDOWS_BINARY")
ROOT = pathlib.Path(__file__).resolve().parents[2]
WINE_RUN = str(ROOT / "scripts" / "wine-run")
WINE_PREFIX = ROOT / "build" / "windows" / "wine"  # scripts/wine-run's, unless told
TITLE = "***T*O*R*V*E*N*K*A*S* *P*E*L*I***"
# Under wine the first start of a session makes the prefix's console and its helpers.
START_TIMEOUT = 30.0
# The files the game writes; a Windows lock file, if any, is the platform's, not compared.
GAME_FILE = re.compile(r"save\d{3}\.(kts|sav)|listan\.lst")


# A save near the game's end, as tests/e2e/test_career.py has it: 24 900 000 latia, no debt,
# the year 1950, an author whose books sell far past the big profit, six big-profit books and
# the first promotion behind.
NEAR_THE_END = (" 2.49E+07  0  1950  0  10000  1000000  3E+07  0  100000  20000  520  520"
                "  6  1 Aapo Kivirant\r\n")


def windows_path(path):
    """A path of this machine as a Windows program under wine names it (drive Z: is /)."""
    return "Z:" + str(path).replace("/", "\\")


def picture(game):
    """What a screen shows, as compared: the rows' text, each non-blank character's colour and
    reverse video, and the cursor's place."""
    rows = game.screen()
    styles = [[(LIGHT_GREY if cell.colour is None else cell.colour, cell.reverse)
               for cell in line if cell.char != " "] for line in game.cells()]
    return rows, styles, game.cursor()


def differences(native, windows):
    """The rows (1-based) where two pictures differ, and the cursors when they do."""
    lines = [f"row {n}: native {a!r} {sa}, wine {b!r} {sb}"
             for n, (a, b, sa, sb) in enumerate(zip(native[0], windows[0], native[1],
                                                     windows[1]), 1)
             if (a, sa) != (b, sb)]
    if native[2] != windows[2]:
        lines.append(f"cursor: native {native[2]}, wine {windows[2]}")
    return "\n".join(lines)


def exit_status(game):
    """The game's exit status once it has ended, else None. Under wine the harness's marker
    follows the game's last picture where the cursor was left, not at a line's start."""
    for line in game.screen():
        found = re.search(EXIT_MARKER + r" (\d+)", line)
        if found:
            return int(found.group(1))
    return None


def quit_from_company_menu(game):
    game.command("exit")
    game.wait_for("Oletko varma", row=9, column=15)
    game.command("k")
    game.wait_for("Uusi peli", row=10, column=31)
    game.type("l")


def game_files(directory):
    return {path.name: path.read_bytes() for path in sorted(directory.iterdir())
            if GAME_FILE.fullmatch(path.name)}


@unittest.skipUnless(WINDOWS_BINARY, "TORVENKAS_WINDOWS_BINARY names no Windows program")
class WindowsConsoleTest(GameTestCase):

    def start_both(self, native_dir=None, windows_dir=None, files=None, windows_env=None,
                   windows_args=None):
        """The native game and the Windows one, each in a directory of its own; returns the
        pair once both show the title."""
        native_dir = native_dir or self.game_directory()
        windows_dir = windows_dir or self.game_directory()
        args = windows_args if windows_args is not None else ("--dir", windows_path(windows_dir))
        native = self.start_game(game_dir=native_dir, files=files, args=("--cursor",))
        windows = self.start_game(binary=WINE_RUN, args=(WINDOWS_BINARY, *args, "--cursor"),
                                  game_dir=windows_dir, files=files, env=windows_env)
        for game in (native, windows):
            game.wait_for(TITLE, row=8, column=23, timeout=START_TIMEOUT)
        self.assert_same_picture(native, windows, "the title screen")
        return native, windows

    def assert_same_picture(self, native, windows, what):
        """Waits until the Windows console shows what the native terminal shows."""
        deadline = time.monotonic() + 10
        while picture(windows) != picture(native):
            if time.monotonic() > deadline:
                self.fail(f"{what} under wine differs from the native one:\n"
                          f"{differences(picture(native), picture(windows))}\n"
                          f"native:\n{native.dump()}\nwine:\n{windows.dump()}")
            time.sleep(0.05)

    def play(self, games, step, what):
        """The same step in both games, then the same picture."""
        for game in games:
            step(game)
        self.assert_same_picture(*games, what)

    def quit_both(self, games, step):
        for game in games:
            step(game)
        for game in games:
            game.wait_until(lambda game=game: exit_status(game) is not None, "the game to end")
            self.assertEqual(exit_status(game), 0)
        native, windows = games
        self.assertEqual(native.restore_problems(), [])
        self.assertEqual(self.modes_problems(windows), [])
        for game in games:
            game.close()

    @staticmethod
    def modes_problems(game):
        before = (game.harness_dir / "stty.before").read_text()
        game.wait_until((game.harness_dir / "stty.after").exists, "the modes after the game")
        after = (game.harness_dir / "stty.after").read_text()
        return [] if after == before else ["terminal modes changed (stty -g differs)"]

    def test_the_title_screen_and_its_keys_as_the_native_ones(self):
        games = self.start_both()
        native, windows = games
        self.assertEqual(windows.colour(10, 31), RED)
        for key in ("Down", "Down", "Up", "Up", "Up"):
            self.play(games, lambda game, key=key: game.press(key), f"the title after {key}")
        self.quit_both(games, lambda game: game.type("l"))

    def test_every_way_out_of_the_title_ends_the_game_and_gives_the_modes_back(self):
        for name, keys in (("l", ("l",)), ("q", ("q",)), ("Esc", ("Escape",)),
                           ("Enter on the last item", ("Up", "Enter"))):
            with self.subTest(way_out=name):
                directory = self.game_directory()
                game = self.start_game(binary=WINE_RUN, args=(
                    WINDOWS_BINARY, "--dir", windows_path(directory)))
                game.wait_for(TITLE, row=8, column=23, timeout=START_TIMEOUT)
                game.press(*keys)
                game.wait_until(lambda: exit_status(game) is not None, f"the game to end by {name}")
                self.assertEqual(exit_status(game), 0)
                self.assertEqual(self.modes_problems(game), [])
                self.assertEqual(game_files(directory), {})
                game.close()

    def test_a_book_year_the_bank_and_a_save_then_a_fresh_start_and_its_quick_load(self):
        native_dir, windows_dir = self.game_directory(), self.game_directory()
        games = self.start_both(native_dir, windows_dir)
        self.play(games, lambda game: game.new_game_with_default_names(), "the company menu")

        def open_bank(game):
            game.command("p")
            game.wait_for("5.) Palkkaa kirjailija", row=7, column=5)
        self.play(games, open_bank, "the bank")
        for item, answer, question in (("2", "200000", "Paljonko haluat maksaa velkoja?"),
                                       ("5", "4", "Nykyinen kirjailija")):
            def ask(game, item=item, question=question):
                game.command(item)
                game.wait_for(question)
            self.play(games, ask, f"the bank's item {item}")

            def answer_it(game, answer=answer):
                game.command(answer)
                game.wait_until(lambda: game.row(15) == "" and game.row(11) == "",
                                "the bank menu again")
            self.play(games, answer_it, f"the bank after item {item}")

        def company_menu(game):
            game.command("exit")
            game.wait_for("[U]usi kirja", row=4, column=30)
        self.play(games, company_menu, "the company menu after the bank")

        self.print_a_book(games)

        def back(game):
            game.press("Escape")
            game.wait_for("[U]usi kirja", row=4, column=30)
        self.play(games, back, "the company menu after the report")

        def save(game):
            game.command("t")
            game.wait_for("Anna tallennettava numero(1,2 tai ENTER=takaisin):", row=6, column=1)
            game.command("2")
            game.wait_for("Tallennuksen nimi:", row=7, column=1)
            game.command("Kesäpeli")
            game.wait_for("[L]ataa", row=8, column=30)
        self.play(games, save, "the company menu after the save")
        native_files = game_files(native_dir)
        self.assertEqual(sorted(native_files), ["save002.kts", "save002.sav"])
        self.assertEqual(game_files(windows_dir), native_files)
        self.quit_both(games, quit_from_company_menu)

        # Started again, the directory named by TORVENKAS_DIR this time.
        games = self.start_both(native_dir, windows_dir, windows_args=(),
                                windows_env={"TORVENKAS_DIR": windows_path(windows_dir)})

        def quick_load(game):
            game.type("s")
            game.wait_for("1.) Hidastus  (+/-):  0", row=3, column=1)
            game.type("L")
            game.wait_for("2.) Kesäpeli", row=9, column=1)
            game.wait_for("1, 2 tai ENTER=takaisin :", row=11, column=1)
        self.play(games, quick_load, "the quick load")

        def load(game):
            game.command("2")
            game.wait_for("[L]ataa", row=8, column=30)
            game.command("i")
            game.wait_for("Tilastotiedot", row=1, column=30)
        self.play(games, load, "the statistics of the loaded game")
        self.play(games, back, "the company menu after the statistics")
        self.quit_both(games, quit_from_company_menu)
        self.assertEqual(game_files(windows_dir), native_files)

    def test_with_no_directory_named_the_files_go_to_appdata(self):
        roaming = (pathlib.Path(os.environ.get("TORVENKAS_WINE_PREFIX") or WINE_PREFIX) /
                   "drive_c" / "users" / getpass.getuser() / "AppData" / "Roaming")
        data = roaming / "torvenkas"
        if data.exists():
            self.skipTest(f"{data} is in use: the prefix's player has files there")
        self.addCleanup(shutil.rmtree, data, ignore_errors=True)
        environment = {k: v for k, v in os.environ.items() if k != "TORVENKAS_DIR"}
        answer = subprocess.run([WINE_RUN, WINDOWS_BINARY, "--help"], env=environment,
                                capture_output=True, text=True, timeout=START_TIMEOUT)
        self.assertEqual(answer.returncode, 0)
        self.assertIn("\\AppData\\Roaming\\torvenkas", answer.stdout)

        game = self.start_game(binary=WINE_RUN, args=(WINDOWS_BINARY,),
                               env={"TORVENKAS_DIR": None})
        game.new_game_with_default_names()
        game.command("t")
        game.wait_for("Anna tallennettava numero(1,2 tai ENTER=takaisin):", row=6, column=1)
        game.command("1")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.command("Oletus")
        game.wait_for("[L]ataa", row=8, column=30)
        self.assertEqual((data / "save001.kts").read_bytes(), b"Oletus\r\n")
        quit_from_company_menu(game)
        game.wait_until(lambda: exit_status(game) is not None, "the game to end")
        self.assertEqual(exit_status(game), 0)

    def print_a_book(self, games):
        """A book designed on the form and printed in both games in the same second of the
        clock (its sales are drawn from it), so that the reports are the same."""
        def open_form(game):
            game.type("u")
            game.press("Enter")
            game.wait_for("Painata kirja!!!", row=11, column=20)
            game.wait_for(" 10  sivua.", row=4, column=51)
        self.play(games, open_form, "the new-book form")

        def title(game):
            game.press("Right")
            game.wait_for("?", row=3, column=50)
            game.type("Aarresaari")
            game.press("Enter")
            game.wait_for_colour(4, 20, RED)
        self.play(games, title, "the form with its title")
        for keys, shown, row in ((("PPage", "PPage"), " 110  sivua.", 4),
                                 (("Down", "Right", "Right"), " 3  henkilöä.", 5),
                                 (("Down", "Down", "Down", "PPage", "PPage"), " 20  latia.", 8)):
            def change(game, keys=keys, shown=shown, row=row):
                game.press(*keys)
                game.wait_for(shown, row=row, column=51)
            self.play(games, change, f"the form after {' '.join(keys)}")

        self.print_in_the_same_second(games)

    def print_in_the_same_second(self, games):
        """From the form's price row: to the print row, Enter, and the answer typed into both
        games early in a second of the clock, so that both draw the book's sales from the same
        one; returns on the report."""
        def ask(game):
            game.press("Down", "Down", "Down")
            game.wait_for_colour(11, 20, RED)
            game.press("Enter")
            game.wait_for("Oletko varma, että haluat painattaa kirjan", row=12, column=1)
        self.play(games, ask, "the question before printing")
        while not 0.05 < time.time() % 1 < 0.3:
            time.sleep(0.01)
        self.play(games, lambda game: game.type("k"), "the printed book's report")
        for game in games:
            game.wait_for("Paina ESCiä!!!", row=18, column=1)
        self.assert_same_picture(*games, "the printed book's report")

    def print_at_twenty(self, games, title):
        """From the company menu: a book of the title at 20 latia, printed in both."""
        self.play(games, lambda game: game.design_book(title), f"the form of {title}")
        self.print_in_the_same_second(games)

    def test_the_end_of_a_game_and_the_best_players_record_byte_for_byte(self):
        native_dir, windows_dir = self.game_directory(), self.game_directory()
        games = self.start_both(native_dir, windows_dir, files={
            "save001.kts": "Loppusuora\r\n", "save002.kts": "\r\n", "save001.sav": NEAR_THE_END})
        self.play(games, lambda game: game.new_game_with_default_names(), "the company menu")

        def load(game):
            game.command("l")
            game.wait_for("Anna ladattava numero", row=6, column=1)
            game.command("1")
            game.wait_for("[A]pua", row=9, column=30)
        self.play(games, load, "the company menu of the loaded game")
        self.print_at_twenty(games, "Aarresaari")

        def promotion(game):
            game.type("x")
            game.wait_for("Paina ESCiä!!!", row=4, column=1)
        self.play(games, promotion, "the promotion")

        def back(game):
            game.press("Escape")
            game.wait_for("[U]usi kirja", row=4, column=30)
        self.play(games, back, "the company menu after the promotion")
        self.print_at_twenty(games, "Kultainen kompassi")

        def completion(game):
            game.press("Enter")
            game.wait_for("Kirjoita nimesi", row=1)
            game.type("Voittaja")
            game.press("Enter")
            game.wait_for("Nimi                : Voittaja", row=10, column=1)
        self.play(games, completion, "the completed game")

        def title(game):
            game.press("Escape")
            game.wait_for(TITLE, row=8, column=23)
        self.play(games, title, "the title after the completion")
        native_files = game_files(native_dir)
        self.assertIn("listan.lst", native_files)
        self.assertEqual(game_files(windows_dir), native_files)

        def best_player(game):
            game.type("p")
            game.wait_for("Nimi                : Voittaja", row=4, column=1)
        self.play(games, best_player, "the best player")

        def out(game):
            game.press("Escape")
            game.wait_for("Parhaat pisteet", row=13, column=31)
            game.type("l")
        self.quit_both(games, out)


if __name__ == "__main__":
    unittest.main()
