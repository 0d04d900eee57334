"""The command line: --help and --version answer and end, anything else is refused with the
usage on stderr and exit status 2, before the terminal is touched."""

import os
import subprocess
import unittest

from tmux_harness import default_binary


def run(*arguments):
    binary = default_binary()
    if not os.access(binary, os.X_OK):
        raise AssertionError(f"no game binary at {binary}")
    return subprocess.run([binary, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=10)


class ArgumentsTest(unittest.TestCase):
    def test_help_and_version_print_to_stdout_and_exit_0(self):
        for argument, start in (("--help", b"Usage: torvenkas"), ("--version", b"torvenkas ")):
            with self.subTest(argument=argument):
                done = run(argument)
                self.assertEqual(done.returncode, 0)
                self.assertTrue(done.stdout.startswith(start), done.stdout)
                self.assertEqual(done.stderr, b"")

    def test_other_arguments_are_refused_with_the_usage_and_status_2(self):
        for arguments in (["-h"], ["--play"], ["save001.sav"], ["--help", "--version"], [""]):
            with self.subTest(arguments=arguments):
                done = run(*arguments)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                self.assertIn(b"Usage: torvenkas", done.stderr)


if __name__ == "__main__":
    unittest.main()
