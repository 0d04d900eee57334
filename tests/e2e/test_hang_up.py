"""A hang-up keeps the game. The terminal closed, SIGHUP or SIGTERM on a screen where a company
runs leaves an interrupted game beside the slots, and the next start asks about it before the
title: its company, year and money; "k" goes on with the same money, year, press, author and
names, "e" drops it, and either way it is gone. A hang-up at the best-player question writes
the record with the name typed so far instead, and one in the middle of a save keeps the
save whole and the game too. The terminal is given back as after any signal.

With TORVENKAS_HANGUP_TIMES naming a file, each case appends the seconds from its hang-up to
the game's end there (the figures the README gives)."""

import os
import signal
import time
import unittest

from raw_pty import RawPtyTestCase
from tmux_harness import GameTestCase

QUESTION = "Edellinen peli jäi kesken."
COMPANY = "Vilhar-Kaldenbom osake-yhtiö"
# The four default names as the save's last four lines hold them, after the press and the rank.
NAMES = [b"Vilhari", COMPANY.encode("cp437"), b"VKOY", b"Helsinki"]
# A finished career's save: 40 000 000 latia and no debt, so the next report completes the game.
RICH = (" 4E+07  0  1950  0  10000  1000000  3E+07  0  100000  20000  520  520  0  0"
        " Aapo Kivirant\r\n")
NAME_QUESTION = "Pääsit parhaaksi kustantajaksi. Kirjoita nimesi (8 DOS-standr. merkkiä):"


def note_time(seconds):
    path = os.environ.get("TORVENKAS_HANGUP_TIMES")
    if path:
        with open(path, "a") as times:
            times.write(f"{seconds:.6f}\n")


def process_gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (FileNotFoundError, ProcessLookupError):  # gone before, or while, it was read
        return True


def wait_until_gone(pid, timeout=10.0):
    """Seconds until the process has ended."""
    start = time.monotonic()
    while not process_gone(pid):
        if time.monotonic() - start > timeout:
            raise AssertionError(f"the game (pid {pid}) has not ended")
        time.sleep(0.001)
    return time.monotonic() - start


# How the terminal goes: a signal, with the status the game then ends with, or the window
# closed (tmux's pane and its pty gone).
def by_signal(signum):
    def hang_up(test, game):
        pid = game.game_pid()
        os.kill(pid, signum)
        note_time(wait_until_gone(pid))
        test.assertEqual(game.wait_for_exit(), 128 + signum)
        test.assertEqual(game.restore_problems(), [])
    return hang_up


def by_closing_the_window(test, game):
    pid = game.game_pid()
    game.tmux("kill-pane", "-t", "game")
    note_time(wait_until_gone(pid))


# Each place, reached from the company menu; True where the state is the report's, whose
# year is closed before it is kept.
def at_company_menu(game):
    return False


def at_a_typed_command(game):
    game.type("pan")
    game.wait_for("pan", row=10, column=30)
    return False


def in_the_form(game):
    game.type("u")
    game.press("Enter")
    game.wait_for("Painata kirja!!!", row=11, column=20)
    game.press("Down", "Right")
    game.wait_until(lambda: game.row(4).rstrip().endswith("sivua."), "a page count stepped")
    return False


def in_the_bank(game):
    game.command("p")
    game.wait_for("2.) Maksa velkoja", row=4, column=5)
    return False


def at_a_typed_amount(game):
    game.command("p")
    game.wait_for("3.) Ota lainaa", row=5, column=5)
    game.command("3")
    game.wait_for("Paljonko pyydät lainaa?", row=11, column=5)
    game.type("50000")
    return False


def on_the_report(game):
    game.print_book("Hiidenkivi")
    return True


class HangUpTest(GameTestCase):
    def statistics(self, game):
        """The statistics screen's rows of values, from the company menu and back."""
        game.command("i")
        game.wait_for("Tilastotiedot", row=1, column=30)
        rows = [game.row(row) for row in range(2, 16)]
        game.press("Escape")
        game.wait_for("[L]ataa", row=8, column=30)
        return rows

    def start_playing(self, directory):
        """A new game at the company menu with 200 000 repaid, and its statistics."""
        game = self.start_new_game(game_dir=directory)
        game.command("p")
        game.wait_for("2.) Maksa velkoja", row=4, column=5)
        game.command("2")
        game.wait_for("Paljonko haluat maksaa velkoja?", row=11, column=5)
        game.command("200000")
        game.wait_until(lambda: game.row(11) == "", "the bank menu after the repayment")
        game.command("exit")
        game.wait_for("[L]ataa", row=8, column=30)
        return game, self.statistics(game)

    def offered(self, directory):
        """A fresh start in the directory, on the interrupted game's question."""
        game = self.start_game(game_dir=directory)
        game.wait_for(QUESTION, row=8, column=15)
        game.wait_for("Jatketaanko keskeytynyttä peliä (k/e)?", row=15, column=15)
        self.assertRegex(game.row(9), r"^ {14}Keskeytetty \d+\.\d+\.\d{4} klo \d+\.\d\d$")
        self.assertEqual(game.row(11), " " * 14 + COMPANY)
        return game

    def test_a_hang_up_on_each_screen_keeps_the_game_that_k_resumes(self):
        hang_ups = [("SIGHUP", by_signal(signal.SIGHUP)), ("SIGTERM", by_signal(signal.SIGTERM)),
                    ("the window closed", by_closing_the_window)]
        places = [at_company_menu, at_a_typed_command, in_the_form, in_the_bank,
                  at_a_typed_amount, on_the_report]
        for number, place in enumerate(places):
            way, hang_up = hang_ups[number % len(hang_ups)]
            with self.subTest(place=place.__name__, hang_up=way):
                directory = self.game_directory()
                game, before = self.start_playing(directory)
                year_closed = place(game)
                hang_up(self, game)
                self.assertEqual(sorted(p.name for p in directory.iterdir()),
                                 ["save000.kts", "save000.sav"])
                self.assertEqual((directory / "save000.sav").read_bytes().split(b"\r\n")[3:7],
                                 NAMES)

                again = self.offered(directory)
                year = "1901" if year_closed else "1900"
                self.assertEqual(again.row(12), " " * 14 + "Vuosi  " + year)
                money = again.row(13)
                again.command("k")
                again.wait_for("[L]ataa", row=8, column=30)
                self.assertEqual(list(directory.iterdir()), [], "offered once")
                after = self.statistics(again)
                # The money the question named is the game's, the year closed on the report.
                self.assertIn(money.split()[1], after[0])
                if year_closed:
                    self.assertEqual(after[7:], before[7:], "press, author, rank as they were")
                    self.assertIn("(v.  1901 )", after[5])
                else:
                    self.assertEqual(after, before)
                self.assertEqual(again.quit_from_company_menu(), 0)
                game.close()
                again.close()

    def test_e_drops_the_interrupted_game_and_shows_the_title(self):
        directory = self.game_directory()
        game, _ = self.start_playing(directory)
        by_signal(signal.SIGHUP)(self, game)
        again = self.offered(directory)
        again.command("e")
        again.wait_for("Uusi peli", row=10, column=31)
        self.assertEqual(list(directory.iterdir()), [])
        again.type("l")
        self.assertEqual(again.wait_for_exit(), 0)

    def test_a_damaged_interrupted_game_is_reported_and_removed(self):
        directory = self.game_directory()
        (directory / "save000.sav").write_bytes(b" 500000  1000000\r\n")  # ends after two
        (directory / "save000.kts").write_bytes(b"Keskeytetty\r\n")
        game = self.start_game(game_dir=directory)
        game.wait_for(QUESTION, row=8, column=15)
        game.wait_for("Input past end of file", row=10, column=15)
        self.assertEqual(list(directory.iterdir()), [])
        game.type("x")
        game.wait_for("Uusi peli", row=10, column=31)

    def test_a_hang_up_at_the_best_player_question_keeps_the_name_typed_so_far(self):
        directory = self.game_directory()
        (directory / "save001.kts").write_bytes(b"Rikas\r\n")
        (directory / "save001.sav").write_bytes(RICH.encode())
        game = self.start_new_game(game_dir=directory)
        game.command("l")
        game.wait_for("Anna ladattava numero", row=6, column=1)
        game.command("1")
        game.wait_for("[A]pua", row=9, column=30)
        game.print_book("Viimeinen")
        game.type("x")
        game.wait_for(NAME_QUESTION, row=1, column=1)
        game.type("Pel")
        game.wait_for("Pel", row=2, column=1)
        by_signal(signal.SIGHUP)(self, game)

        record = (directory / "listan.lst").read_bytes().split(b"\r\n")
        self.assertGreater(float(record[0]), 25e6, record)  # the money of a completed game
        self.assertEqual(record[1:6], [b"Pel", NAMES[1], NAMES[0], b"VKOY", b"Helsinki"])
        self.assertEqual(sorted(p.name for p in directory.iterdir()),
                         ["listan.lst", "save001.kts", "save001.sav"])
        again = self.start_game(game_dir=directory)
        again.wait_for("Parhaat pisteet", row=13, column=31)
        again.type("p")
        again.wait_for("Nimi                : Pel", row=4, column=1)

    def test_a_hang_up_in_a_save_keeps_the_save_whole_and_the_game_too(self):
        directory = self.game_directory()
        game, before = self.start_playing(directory)
        game.command("t")
        game.wait_for("Anna tallennettava numero(1,2 tai ENTER=takaisin):", row=6, column=1)
        game.command("2")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.type("Iltapeli")
        game.wait_for("Iltapeli", row=7, column=20)
        pid = game.game_pid()
        game.press("Enter")
        os.kill(pid, signal.SIGTERM)  # as the save is read, made or just done
        wait_until_gone(pid)
        names = sorted(p.name for p in directory.iterdir())
        self.assertIn(names, [["save000.kts", "save000.sav"],
                              ["save000.kts", "save000.sav", "save002.kts", "save002.sav"]])
        if "save002.sav" in names:
            self.assertEqual((directory / "save002.kts").read_bytes(), b"Iltapeli\r\n")
            self.assertEqual((directory / "save002.sav").read_bytes(),
                             (directory / "save000.sav").read_bytes())
        again = self.offered(directory)
        again.command("k")
        again.wait_for("[L]ataa", row=8, column=30)
        self.assertEqual(self.statistics(again), before)


class TerminalGoneTest(RawPtyTestCase, GameTestCase):
    """A terminal that goes away without a SIGHUP reaching the game (started under nohup):
    the end of its input is the hang-up."""

    def test_a_closed_pty_under_nohup_keeps_the_game(self):
        master, slave = self.open_pty(50)
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.setsid()
                signal.signal(signal.SIGHUP, signal.SIG_IGN)
                self.exec_game(slave, {"TORVENKAS_DIR": self.directory})
            finally:
                os._exit(127)
        os.close(slave)
        self.assertIn(b"uLos pelist", self.read_for(master, 1.0))
        os.write(master, b"u")
        for _ in range(4):
            self.read_for(master, 0.2)
            os.write(master, b"\r")
        self.assertIn(b"[A]pua", self.read_for(master, 0.5))
        closed = time.monotonic()
        os.close(master)
        status = self.wait_for_exit(pid, 10)
        note_time(time.monotonic() - closed)
        self.assertIsNotNone(status, "the game has not ended")
        self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGHUP, status)
        self.assertEqual(sorted(os.listdir(self.directory)), ["save000.kts", "save000.sav"])


if __name__ == "__main__":
    unittest.main()
