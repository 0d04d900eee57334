"""The real game with something other than its own files where they should be: a pipe, a link
to a device, a huge file, a write-protected save, a file size limit, another copy of the game
stuck in its write. The game neither hangs nor dies: it shows the file error that fits, or an
empty title, and goes on; an ending signal ends it at once, whatever it waits for."""

import fcntl
import os
import shlex
import shutil
import signal
import subprocess
import unittest

from tmux_harness import GameTestCase, default_binary


class FileFaultsTest(GameTestCase):

    def open_slot_screen(self, game, letter, heading):
        game.command(letter)
        game.wait_for(heading, row=1, column=30)
        game.wait_for("(1,2 tai ENTER=takaisin):", row=6)

    def back_at_the_company_menu(self, game):
        game.wait_for("[A]pua", row=9, column=30)

    def save_slot_one(self, game, title):
        self.open_slot_screen(game, "t", "Pelin tallennus")
        game.command("1")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.command(title)

    def load_slot_one(self, game):
        self.open_slot_screen(game, "l", "Pelin lataus")
        game.command("1")

    def wrapped_binary(self, command):
        """A script that runs the game under `command` (a list of words before the binary)."""
        directory = self.game_directory()
        script = directory / "run-under"
        words = " ".join(shlex.quote(word) for word in [*command, default_binary()])
        script.write_text(f"#!/bin/sh\nexec {words}\n")
        script.chmod(0o755)
        return str(script)

    def test_a_pipe_as_a_title_and_as_a_save_neither_hangs_the_game(self):
        directory = self.game_directory()
        os.mkfifo(directory / "save001.kts")
        os.mkfifo(directory / "save001.sav")
        game = self.start_new_game(game_dir=directory)
        self.load_slot_one(game)
        self.assertEqual(game.row(3), "1.)")
        game.wait_for("Path/File access error", row=7, column=1)
        game.press("x")
        self.back_at_the_company_menu(game)

    def test_a_title_linked_to_a_device_shows_as_an_empty_title(self):
        directory = self.game_directory()
        (directory / "save001.kts").symlink_to("/dev/zero")
        (directory / "save002.kts").write_bytes(b"Toinen\r\n")
        game = self.start_new_game(game_dir=directory)
        self.open_slot_screen(game, "l", "Pelin lataus")
        self.assertEqual(game.row(3), "1.)")
        self.assertEqual(game.row(4), "2.) Toinen")
        game.press("Enter")
        self.back_at_the_company_menu(game)

    def test_a_huge_save_is_refused_without_reading_it(self):
        directory = self.game_directory()
        with open(directory / "save001.sav", "wb") as huge:
            huge.truncate(100 << 20)
        game = self.start_new_game(game_dir=directory)
        self.load_slot_one(game)
        game.wait_for("File too large", row=7, column=1, timeout=2)
        game.press("x")
        self.back_at_the_company_menu(game)
        game.command("i")
        game.wait_for("    Rahaa                 : 500000  latia.", row=2)

    @unittest.skipIf(shutil.which("prlimit") is None, "no prlimit")
    def test_a_save_past_the_file_size_limit_says_disk_full_and_the_game_goes_on(self):
        directory = self.game_directory()
        (directory / "save001.sav").write_bytes(b" 1  2 Vanha\r\n")
        game = self.start_new_game(game_dir=directory,
                                   binary=self.wrapped_binary(["prlimit", "--fsize=0"]))
        self.save_slot_one(game, "Uusi")
        game.wait_for("Disk full", row=8, column=1)
        game.press("x")
        self.back_at_the_company_menu(game)
        self.assertEqual((directory / "save001.sav").read_bytes(), b" 1  2 Vanha\r\n")
        self.assertEqual([p.name for p in directory.iterdir()], ["save001.sav"])
        self.assertEqual(game.quit_from_company_menu(), 0)

    @unittest.skipIf(os.geteuid() != 0 or shutil.which("setpriv") is None,
                     "needs root and setpriv to play as an ordinary user")
    def test_a_write_protected_save_is_refused_for_an_ordinary_user(self):
        directory = self.game_directory()
        directory.chmod(0o755)
        save = directory / "save001.sav"
        save.write_bytes(b" 1  2 Vanha\r\n")
        save.chmod(0o444)
        os.chown(directory, 65534, 65534)
        os.chown(save, 65534, 65534)
        if subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                           "test", "-x", default_binary()]).returncode != 0:
            self.skipTest("the game binary is not reachable for an ordinary user")
        binary = self.wrapped_binary(
            ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"])
        game = self.start_new_game(game_dir=directory, binary=binary)
        self.save_slot_one(game, "Uusi")
        game.wait_for("Permission denied", row=8, column=1)
        game.press("x")
        self.back_at_the_company_menu(game)
        self.assertEqual(save.read_bytes(), b" 1  2 Vanha\r\n")
        self.assertFalse((directory / "save001.kts").exists())

        # Another user's file that this one may not write, in a directory this one may.
        (directory / "save002.sav").write_bytes(b" 3  4 Toisen\r\n")
        (directory / "save002.sav").chmod(0o644)
        self.open_slot_screen(game, "t", "Pelin tallennus")
        game.command("2")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.command("Uusi")
        game.wait_for("Permission denied", row=8, column=1)
        game.press("x")
        self.back_at_the_company_menu(game)
        self.assertEqual((directory / "save002.sav").read_bytes(), b" 3  4 Toisen\r\n")

        # Writable again, the save replaces it and keeps its mode.
        save.chmod(0o640)
        self.save_slot_one(game, "Uusi")
        self.back_at_the_company_menu(game)
        self.assertIn(b"Aapo Kivirant", save.read_bytes())
        self.assertEqual(save.stat().st_mode & 0o777, 0o640)
        self.assertEqual((directory / "save001.kts").read_bytes(), b"Uusi\r\n")


class AnotherCopyWritingTest(GameTestCase):
    """Another copy of the game holds the directory's lock, as one stuck in its save would."""

    def setUp(self):
        self.directory = self.game_directory()
        (self.directory / "save001.sav").write_bytes(b" 1  2 Vanha\r\n")
        self.other = os.open(self.directory, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(self.let_go)
        fcntl.flock(self.other, fcntl.LOCK_EX | fcntl.LOCK_NB)

    def let_go(self):
        if self.other is not None:
            os.close(self.other)
            self.other = None

    def save_while_the_other_copy_writes(self):
        game = self.start_new_game(game_dir=self.directory)
        game.command("t")
        game.wait_for("(1,2 tai ENTER=takaisin):", row=6)
        game.command("1")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.command("Uusi")
        game.wait_for("Waiting for files in use by another copy", row=8, column=1, timeout=2)
        return game

    def test_the_save_says_it_waits_and_an_ending_signal_ends_the_game_at_once(self):
        for signum in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=signal.Signals(signum).name):
                game = self.save_while_the_other_copy_writes()
                game.send_signal(signum)
                # Well before the wait's five seconds would be over.
                self.assertEqual(game.wait_for_exit(timeout=2), 128 + signum)
                self.assertEqual(game.restore_problems(), [])
                self.assertEqual((self.directory / "save001.sav").read_bytes(),
                                 b" 1  2 Vanha\r\n")
                game.close()

    def test_the_save_goes_on_when_the_other_copy_is_done(self):
        game = self.save_while_the_other_copy_writes()
        self.let_go()
        game.wait_for("[A]pua", row=9, column=30)
        self.assertEqual((self.directory / "save001.kts").read_bytes(), b"Uusi\r\n")
        self.assertIn(b"Aapo Kivirant", (self.directory / "save001.sav").read_bytes())
        self.assertEqual(sorted(p.name for p in self.directory.iterdir()),
                         ["save001.kts", "save001.sav"])
        self.assertEqual(game.quit_from_company_menu(), 0)


if __name__ == "__main__":
    unittest.main()
