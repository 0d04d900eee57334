"""Faults of the real terminal: every signal that would end the game restores the terminal
and ends it with the signal's own status; a byte that is not UTF-8 costs at most itself; a
line typed below a short window stays in view; Ctrl+C behind the too-small notice ends the
game; SIGTERM ends the game at once whatever it waits for (the form's slowdown, a terminal
that has stopped reading), and a window changed during the slowdown is drawn at once; a stop
gives the terminal back until the game continues; a window of 32 768 rows or more is simply a large window."""

import fcntl
import os
import signal
import termios
import time
import unittest

from raw_pty import RawPtyTestCase, window_size
from tmux_harness import GameTestCase

TITLE = "***T*O*R*V*E*N*K*A*S* *P*E*L*I***"
NAME_PROMPT = "Kustantajan nimi        : "

# Every signal whose default action ends a process and that the game does not treat as a
# crash of its own.
ENDING_SIGNALS = [
    signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE, signal.SIGXCPU,
    signal.SIGXFSZ, signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO, signal.SIGPWR,
    signal.SIGSTKFLT, signal.SIGINT, signal.SIGQUIT, signal.SIGRTMIN, signal.SIGRTMAX,
]

# A sanitized build's own handlers would answer a crash in place of the game's.
GAME_HANDLES_CRASHES = {"ASAN_OPTIONS": ":".join(filter(None, [
    os.environ.get("ASAN_OPTIONS", ""), "handle_segv=0", "handle_sigbus=0", "handle_sigfpe=0",
    "handle_abort=0", "handle_sigill=0"]))}


class SignalTest(GameTestCase):
    def start_on_title(self, env=None):
        game = self.start_game(env=env)
        game.wait_for("uLos pelistä", row=14, column=31)
        return game

    def start_at_name_prompt(self, env=None):
        game = self.start_on_title(env)
        game.type("u")
        game.wait_for(NAME_PROMPT.rstrip(), row=8, column=1)
        game.type("Vil")
        game.wait_for(NAME_PROMPT + "Vil", row=8)
        return game

    def test_each_signal_restores_the_terminal_and_ends_with_its_status(self):
        for where, start in (("title menu", self.start_on_title),
                             ("line input", self.start_at_name_prompt)):
            for signum in ENDING_SIGNALS:
                with self.subTest(screen=where, signal=signal.Signals(signum).name):
                    game = start()
                    game.send_signal(signum)
                    self.assertEqual(game.wait_for_exit(), 128 + signum)
                    self.assertEqual(game.restore_problems(), [])
                    game.close()

    def test_a_crash_restores_the_terminal_and_ends_with_its_signal(self):
        for signum in (signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE):
            with self.subTest(signal=signal.Signals(signum).name):
                game = self.start_at_name_prompt(GAME_HANDLES_CRASHES)
                game.send_signal(signum)
                self.assertEqual(game.wait_for_exit(), 128 + signum)
                self.assertEqual(game.restore_problems(), [])
                game.close()


class InvalidUtf8Test(GameTestCase):
    def test_bytes_that_are_not_utf8_cost_at_most_themselves(self):
        game = self.start_game()
        game.wait_for(TITLE, row=8)
        game.type("u")
        answers = [
            (8, bytes.fromhex("4d e4 6b 6b 69 0d"), "Mäkki"),  # a Latin-1 ä
            (10, bytes.fromhex("41 9b 42 c3 43 c0 9b 44 0d"), "ABCD"),  # lone, cut, overlong
            (12, bytes.fromhex("45 c3 0d"), "E"),  # a lead byte just before Enter
        ]
        for row, data, shown in answers:
            with self.subTest(data=data.hex(" ")):
                game.wait_for("Kustan", row=row, column=1)
                prompt = game.row(row)  # trailing blanks trimmed
                game.send_bytes(data)
                game.wait_for("Kustan", row=row + 2, column=1)
                self.assertEqual(game.row(row), prompt + " " + shown)


class ShortWindowTest(GameTestCase):
    def test_a_line_typed_below_the_window_is_kept_in_view(self):
        game = self.start_new_game(width=80, height=24)
        game.type("p")
        game.press("Enter")
        game.wait_for("Pankki", row=1, column=35)
        game.type("2")
        game.press("Enter")
        game.wait_for("Paljonko haluat maksaa velkoja?", row=11, column=5)
        for refusal in range(1, 7):  # the prompt moves down two rows each time
            game.type("x")
            game.press("Enter")
            game.wait_until(lambda: game.cursor() == (12 + 2 * refusal, 3),
                            f"the prompt after refusal {refusal}")
        self.assertEqual(game.row(1), " " * 34 + "Pankki", "rows 1-24 while the cursor is on them")
        game.type("x")
        game.press("Enter")  # the next prompt is on row 26, below the window
        game.type("15")
        game.wait_for("? 15", row=24, column=1)
        self.assertEqual(game.cursor(), (24, 5))
        self.assertEqual(game.row(23), "Redo from start")
        self.assertEqual(game.row(1), "    1.) Katso tilit&ym.", "console row 3 at the top")
        game.press("BSpace", "BSpace")
        game.type("0")
        game.press("Enter")
        game.wait_for("Pankki", row=1, column=35)  # the bank menu again, from its top
        self.assertIsNone(game.exit_status())


class TooSmallWindowTest(GameTestCase):
    def test_ctrl_c_behind_the_notice_ends_the_game_at_once(self):
        game = self.start_game()
        game.wait_for(TITLE, row=8)
        game.type("u")
        game.wait_for(NAME_PROMPT.rstrip(), row=8)
        game.resize(60, 20)
        game.wait_for("Ikkuna on liian pieni:", row=1, column=1)
        game.press("C-c")
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertNotIn("*Break*", "".join(game.screen()))
        self.assertEqual(game.restore_problems(), [])


# Far more than a signal needs, far less than what the game waits for in these tests.
PROMPTLY = 3.0


class WaitingInTheFormsSlowdownTest(GameTestCase):
    def start_in_the_forms_slowdown(self):
        game = self.start_game()
        game.wait_for("Säätimet", row=12, column=31)
        game.type("s")
        game.wait_for("1.) Hidastus  (+/-):  0", row=3, column=1)
        game.type("+" * 2000)  # a slowdown of 20 000 steps: 20 s after each cost step
        game.wait_until(lambda: "20000" in game.row(3), "the slowdown at 20000")
        game.press("Escape")
        game.new_game_with_default_names()
        game.type("u")
        game.press("Enter")
        game.wait_for("Painata kirja!!!", row=11, column=20, timeout=30)
        game.press("Down", "Right")  # a cost step, then the slowdown
        time.sleep(0.5)
        return game

    def test_sigterm_cuts_the_forms_slowdown_short(self):
        game = self.start_in_the_forms_slowdown()
        signalled = time.monotonic()
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait_for_exit(timeout=10), 128 + signal.SIGTERM)
        self.assertLess(time.monotonic() - signalled, PROMPTLY)
        self.assertEqual(game.restore_problems(), [])
        self.assertTrue((game.game_dir / "save000.sav").exists(), "the game kept")

    def test_a_window_changed_during_the_slowdown_is_drawn_at_once(self):
        game = self.start_in_the_forms_slowdown()
        game.resize(60, 20)
        game.wait_for("Ikkuna on liian pieni:", row=1, column=1, timeout=PROMPTLY)
        game.resize(80, 50)
        game.wait_for("Painata kirja!!!", row=11, column=20, timeout=PROMPTLY)


class HugeWindowTest(RawPtyTestCase):
    def test_a_window_of_32768_rows_or_more_is_a_large_window(self):
        for rows in (32768, 65535):
            with self.subTest(rows=rows):
                pid, master, _ = self.start(rows)
                self.assertIn(b"uLos pelist", self.read_for(master, 1.0))
                os.write(master, b"l")
                self.read_for(master, 0.3)
                status = self.wait_for_exit(pid, 5)
                self.assertIsNotNone(status, "the game has not ended")
                self.assertTrue(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0)


class StrippingTerminalTest(RawPtyTestCase):
    def test_a_tty_set_to_strip_the_eighth_bit_still_gives_the_game_whole_bytes(self):
        pid, master, slave = self.start(iflag=termios.ISTRIP)
        modes_before = termios.tcgetattr(slave)
        self.assertIn(TITLE.encode(), self.read_for(master, 1.0))
        os.write(master, b"u")
        self.assertIn(b"Kustantajan nimi", self.read_for(master, 0.5))
        os.write(master, "Mä".encode())
        self.assertIn("Mä".encode(), self.read_for(master, 0.5))
        os.kill(pid, signal.SIGTERM)
        self.assertIsNotNone(self.wait_for_exit(pid, 5), "the game has not ended")
        self.assertEqual(termios.tcgetattr(slave), modes_before)


class TerminalThatStopsReadingTest(RawPtyTestCase):
    """A pty whose other side reads nothing: the game's output fills it and its writes
    block, until SIGTERM (or a crash) ends it."""

    def start_blocked(self, env=None):
        pid, master, slave = self.start(env=env)
        modes_before = termios.tcgetattr(slave)
        self.assertIn(b"pelist", self.read_for(master, 1.0))
        # Window changes make the game draw its picture afresh, more than the pty holds.
        for i in range(400):
            rows = 30 + i % 20
            fcntl.ioctl(master, termios.TIOCSWINSZ, window_size(rows, 80))
            time.sleep(0.002)
        time.sleep(0.3)
        self.assertEqual(os.waitpid(pid, os.WNOHANG), (0, 0), "still running, blocked")
        return pid, slave, modes_before

    def test_sigterm_ends_a_game_whose_terminal_stopped_reading(self):
        pid, slave, modes_before = self.start_blocked()
        signalled = time.monotonic()
        os.kill(pid, signal.SIGTERM)
        status = self.wait_for_exit(pid, 10)  # still reading nothing
        self.assertIsNotNone(status, "the game has not ended")
        self.assertLess(time.monotonic() - signalled, PROMPTLY)
        self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGTERM)
        # The modes are back; the bytes that leave the alternate screen could not be
        # delivered to a terminal that reads nothing.
        self.assertEqual(termios.tcgetattr(slave), modes_before)

    def test_a_crash_ends_a_game_whose_terminal_stopped_reading(self):
        pid, slave, modes_before = self.start_blocked(GAME_HANDLES_CRASHES)
        os.kill(pid, signal.SIGSEGV)
        status = self.wait_for_exit(pid, PROMPTLY)
        self.assertIsNotNone(status, "the crash handler waits for the terminal")
        self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGSEGV)
        self.assertEqual(termios.tcgetattr(slave), modes_before)


def process_state(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0]


class StopAndContinueTest(RawPtyTestCase):
    """SIGTSTP (kill -TSTP; Ctrl+Z is a key in raw mode) stops the game with the terminal
    given back, as the shell's prompt then needs it; SIGCONT takes it again and draws the
    picture afresh."""

    LEAVE_SCREEN = b"\x1b[?1049l"
    ENTER_SCREEN = b"\x1b[?1049h"
    SHOW_CURSOR = b"\x1b[?25h"

    def test_a_stopped_game_gives_the_terminal_back_and_takes_it_again(self):
        leader, pid, master, slave = self.start_as_job()
        modes_before = termios.tcgetattr(slave)
        self.assertIn(TITLE.encode(), self.read_for(master, 1.0))
        game_modes = termios.tcgetattr(slave)
        self.assertNotEqual(game_modes, modes_before)

        os.kill(pid, signal.SIGTSTP)
        given_back = self.read_for(master, 0.5)
        self.assertEqual(process_state(pid), "T")
        self.assertIn(self.LEAVE_SCREEN, given_back)
        self.assertIn(self.SHOW_CURSOR, given_back)
        self.assertEqual(termios.tcgetattr(slave), modes_before)

        os.kill(pid, signal.SIGCONT)
        taken = self.read_for(master, 0.5)
        self.assertIn(self.ENTER_SCREEN, taken)
        self.assertIn(TITLE.encode(), taken)
        self.assertEqual(termios.tcgetattr(slave), game_modes)

        os.kill(pid, signal.SIGTERM)
        self.assertIsNotNone(self.wait_for_exit(leader, 5), "the game has not ended")


if __name__ == "__main__":
    unittest.main()
