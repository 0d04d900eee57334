"""Where the game keeps its files: the player's data directory ($XDG_DATA_HOME/torvenkas,
else ~/.local/share/torvenkas) wherever it is started, made private at the first start;
TORVENKAS_DIR and --dir name another, --dir winning; a directory it cannot make or write in
is refused with one line and status 1 before the terminal is touched.

Every test gives the game a home of its own; none lets it near the real one."""

import os
import pathlib
import shlex
import stat
import subprocess

from tmux_harness import GameTestCase, default_binary

# The player's environment with no directory named: the default applies.
NO_DIRECTORY = {"TORVENKAS_DIR": None, "XDG_DATA_HOME": None}


class DataDirTest(GameTestCase):
    def setUp(self):
        self.base = self.game_directory()
        self.home = self.base / "home"
        self.home.mkdir()

    def place(self, name):
        path = self.base / name
        path.mkdir(parents=True, exist_ok=True)
        return path

    def with_arguments(self, *arguments):
        """The game binary behind a wrapper that passes it arguments."""
        script = self.base / f"torvenkas-{len(list(self.base.glob('torvenkas-*')))}"
        quoted = " ".join(shlex.quote(a) for a in (default_binary(), *arguments))
        script.write_text(f"#!/bin/sh\nexec {quoted}\n")
        script.chmod(0o755)
        return str(script)


    def quick_load_titles(self, game):
        """The two slot titles the options screen's quick load shows, then back."""
        game.wait_for("Säätimet", row=12, column=31)
        game.type("s")
        game.type("L")
        game.wait_for("1, 2 tai ENTER=takaisin :", row=11, column=1)
        titles = (game.row(8), game.row(9))
        game.command("")
        return titles

    def test_started_anywhere_it_keeps_its_files_in_the_players_data_directory(self):
        data = self.home / ".local" / "share" / "torvenkas"
        first_place = self.place("first")
        env = {"HOME": str(self.home), **NO_DIRECTORY}
        game = self.start_new_game(game_dir=first_place, env=env)
        for made in (self.home / ".local", self.home / ".local" / "share", data):
            self.assertEqual(stat.S_IMODE(made.stat().st_mode) & 0o077, 0, made)

        game.command("t")
        game.wait_for("Anna tallennettava numero(1,2 tai ENTER=takaisin):", row=6, column=1)
        game.command("1")
        game.wait_for("Tallennuksen nimi:", row=7, column=1)
        game.command("Kotipeli")
        game.wait_for("[L]ataa", row=8, column=30)
        self.assertEqual(sorted(p.name for p in data.iterdir()), ["save001.kts", "save001.sav"])
        self.assertEqual(list(first_place.iterdir()), [])
        self.assertEqual(game.quit_from_company_menu(), 0)  # closed at once, it would be kept
        game.close()

        other_place = self.place("elsewhere/deeper")
        again = self.start_game(game_dir=other_place, env=env)
        self.assertEqual(self.quick_load_titles(again), ("1.) Kotipeli", "2.)"))
        self.assertEqual(list(other_place.iterdir()), [])
        self.assertEqual(sorted(p.name for p in self.home.iterdir()), [".local"])

    def test_the_option_then_the_variable_then_xdg_data_home_then_home(self):
        named = {}
        for title, where in (("Koti", "home/.local/share/torvenkas"), ("Xdg", "xdg/torvenkas"),
                             ("Muuttuja", "variable"), ("Optio", "option"), ("Nykyinen", "cwd")):
            named[title] = self.place(where)
            (named[title] / "save001.kts").write_bytes(title.encode() + b"\r\n")
        cwd = named["Nykyinen"]
        home = {"HOME": str(self.home), **NO_DIRECTORY}
        cases = (
            ("Koti", home, ()),
            ("Koti", {**home, "XDG_DATA_HOME": "xdg"}, ()),  # relative: ignored
            ("Xdg", {**home, "XDG_DATA_HOME": str(self.base / "xdg")}, ()),
            ("Muuttuja", {**home, "TORVENKAS_DIR": str(named["Muuttuja"])}, ()),
            ("Optio", {**home, "TORVENKAS_DIR": str(named["Muuttuja"])},
             ("--dir", str(named["Optio"]))),
            ("Nykyinen", {**home, "TORVENKAS_DIR": str(named["Muuttuja"])}, ("--dir", ".")),
            ("Optio", home, (f"--dir={named['Optio']}",)),
        )
        for title, env, arguments in cases:
            with self.subTest(title=title, env=env, arguments=arguments):
                game = self.start_game(binary=self.with_arguments(*arguments), game_dir=cwd,
                                       env=env)
                self.assertEqual(self.quick_load_titles(game)[0], f"1.) {title}")
                game.close()

    def test_a_directory_it_cannot_make_or_write_in_is_refused_before_the_title_screen(self):
        # Root may write anywhere, so these are directories nobody can make: a path through a
        # regular file, the file itself, a name in /proc.
        a_file = self.base / "file"
        a_file.write_text("x")
        cases = (
            ({"TORVENKAS_DIR": str(a_file / "sub")}, (), a_file / "sub"),
            ({}, ("--dir", str(a_file)), a_file),
            ({"HOME": str(a_file), **NO_DIRECTORY}, (), a_file / ".local/share/torvenkas"),
            ({"XDG_DATA_HOME": str(a_file), "TORVENKAS_DIR": None}, (), a_file / "torvenkas"),
            ({}, ("--dir", "/proc/torvenkas-e2e"), pathlib.Path("/proc/torvenkas-e2e")),
        )
        for env, arguments, directory in cases:
            with self.subTest(env=env, arguments=arguments):
                game = self.start_game(binary=self.with_arguments(*arguments), env=env)
                self.assertEqual(game.wait_for_exit(), 1)
                self.assertEqual(game.restore_problems(), [])
                done = subprocess.run([default_binary(), *arguments], capture_output=True,
                                      stdin=subprocess.DEVNULL, timeout=10,
                                      env=self.environment(env))
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, b"")
                lines = done.stderr.decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(f"'{directory}'", lines[0])
                self.assertIn("--dir", lines[0])
                # The same line in the terminal, wrapped at 80 columns.
                self.assertIn(lines[0].replace(" ", ""), "".join(game.screen()).replace(" ", ""))
                game.close()
        self.assertEqual(a_file.read_text(), "x")

    def environment(self, changes):
        env = {**os.environ, "HOME": str(self.home)}
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env


if __name__ == "__main__":
    import unittest
    unittest.main()
