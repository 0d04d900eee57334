"""The command line: --help and --version answer and end, --help naming the directory the
game's files are in; anything else is refused with the usage on stderr and exit status 2,
before the terminal is touched."""

import os
import pathlib
import subprocess
import tempfile
import unittest

from tmux_harness import default_binary


def run(*arguments, env=None):
    binary = default_binary()
    if not os.access(binary, os.X_OK):
        raise AssertionError(f"no game binary at {binary}")
    return subprocess.run([binary, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=10, env=env)


class ArgumentsTest(unittest.TestCase):
    def test_help_and_version_print_to_stdout_and_exit_0(self):
        for argument, start in (("--help", b"Usage: torvenkas"), ("-h", b"Usage: torvenkas"),
                                ("--version", b"torvenkas ")):
            with self.subTest(argument=argument):
                done = run(argument)
                self.assertEqual(done.returncode, 0)
                self.assertTrue(done.stdout.startswith(start), done.stdout)
                self.assertEqual(done.stderr, b"")

    def test_version_is_one_line_then_the_licence(self):
        lines = run("--version").stdout.decode().splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertRegex(lines[0], r"^torvenkas \d+\.\d+\.\d+$")
        self.assertEqual(lines[1], "Licence: MIT, copyright The Torvenkas authors")

    def test_help_names_the_directory_in_use_and_makes_nothing(self):
        home = pathlib.Path(tempfile.mkdtemp(prefix="torvenkas-e2e-home-"))
        self.addCleanup(os.rmdir, home)
        player = {k: v for k, v in os.environ.items()
                  if k not in ("TORVENKAS_DIR", "XDG_DATA_HOME")}
        player["HOME"] = str(home)
        cases = (
            ((), player, f"{home}/.local/share/torvenkas"),
            ((), {**player, "XDG_DATA_HOME": "/data"}, "/data/torvenkas"),
            ((), {**player, "TORVENKAS_DIR": "/saves"}, "/saves"),
            (("--dir", "."), {**player, "TORVENKAS_DIR": "/saves"}, "."),
        )
        for arguments, env, directory in cases:
            with self.subTest(arguments=arguments, directory=directory):
                done = run(*arguments, "--help", env=env)
                self.assertEqual(done.returncode, 0)
                self.assertIn(f"\nFiles: {directory}\n".encode(), done.stdout)
        self.assertEqual(list(home.iterdir()), [])

    def test_help_names_the_record_in_use_and_a_shared_one_refused_stops_the_game(self):
        shared = pathlib.Path(tempfile.mkdtemp(prefix="torvenkas-e2e-shared-"))
        self.addCleanup(os.rmdir, shared)
        missing = shared / "missing"
        files = os.environ["TORVENKAS_DIR"]
        cases = (
            ((), shared, f"{shared}/listan.lst (shared by this machine's players)"),
            (("--record", "shared"), shared, f"{shared}/listan.lst (shared by this machine's players)"),
            (("--record=own",), shared, f"{files}/listan.lst (your own)"),
            ((), missing, f"{files}/listan.lst (your own)"),
        )
        for arguments, shared_dir, record in cases:
            with self.subTest(arguments=arguments, shared=shared_dir):
                done = run(*arguments, "--help",
                           env={**os.environ, "TORVENKAS_SHARED_DIR": str(shared_dir)})
                self.assertEqual(done.returncode, 0)
                self.assertIn(f"\nBest player: {record}\n".encode(), done.stdout)
        done = run("--record", "shared", env={**os.environ, "TORVENKAS_SHARED_DIR": str(missing)})
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, b"")
        self.assertEqual(done.stderr.decode(),
                         f"torvenkas: cannot keep the best player's record in '{missing}/listan.lst'"
                         " (No such file or directory); play with --record own\n")
        self.assertEqual(list(shared.iterdir()), [])

    def test_other_arguments_are_refused_with_the_usage_and_status_2(self):
        for arguments in (["-v"], ["--play"], ["save001.sav"], ["--help", "--version"], [""],
                          ["--dir"], ["--dir", ""], ["--dir", "a", "--dir", "b"],
                          ["--dir", ".", "extra"], ["--record"], ["--record", "mine"]):
            with self.subTest(arguments=arguments):
                done = run(*arguments)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                self.assertIn(b"Usage: torvenkas", done.stderr)


if __name__ == "__main__":
    unittest.main()
