"""The keyboard protocol, with the test playing the terminal: one that answers the game's
query before the device attributes has the protocol's flag pushed, sends Esc as CSI 27 u (a
key at once, however long ESCDELAY is) and Ctrl+C as CSI 99;5u (Break), and has the flag
popped on every way out (a crash too), before the alternate screen is left; one that
answers after them, or not at all, has nothing pushed and its lone Esc read as always. Keys
typed while the game waits for the answers are keys."""

import os
import signal
import time
import unittest

from raw_pty import RawPtyTestCase
from test_terminal_faults import GAME_HANDLES_CRASHES

QUERY = b"\x1b[?u\x1b[c"
PROTOCOL_ANSWER = b"\x1b[?0u"
ATTRIBUTES = b"\x1b[?62;22c"
PUSH = b"\x1b[>1u"
POP = b"\x1b[<u"
LEAVE_SCREEN = b"\x1b[?1049l"
ENTER_SCREEN = b"\x1b[?1049h"
ESC = b"\x1b[27u"
CTRL_C = b"\x1b[99;5u"
TITLE_MENU = b"uLos pelist"
OPTIONS = "Lataa peli".encode()

ANSWERS = {
    "before the device attributes": PROTOCOL_ANSWER + ATTRIBUTES,
    "after the device attributes": ATTRIBUTES + PROTOCOL_ANSWER,
    "not at all": b"",
}


class KeyboardProtocolTestCase(RawPtyTestCase):
    def read_until(self, master, wanted, seconds=3.0):
        """What the game writes until `wanted` is among it (or `seconds` pass)."""
        data = b""
        end = time.monotonic() + seconds
        while wanted not in data and time.monotonic() < end:
            data += self.read_for(master, 0.05)
        return data

    def play_terminal(self, master, answers, typed=b"", until=TITLE_MENU):
        """Waits for the game's query, then sends what a person typed meanwhile and the
        terminal's answers; returns what the game wrote until `until` (its title menu)."""
        asked = self.read_until(master, QUERY)
        self.assertIn(QUERY, asked)
        self.assertLess(asked.index(ENTER_SCREEN), asked.index(QUERY),
                        "asked on the alternate screen")
        os.write(master, typed + answers)
        return asked + self.read_until(master, until)

    def start_speaking(self, env=None):
        pid, master, _ = self.start(env=env)
        shown = self.play_terminal(master, ANSWERS["before the device attributes"])
        self.assertIn(PUSH, shown)
        self.assertIn(TITLE_MENU, shown)
        return pid, master

    def assert_popped_before_leaving(self, given_back):
        self.assertIn(POP, given_back)
        self.assertIn(LEAVE_SCREEN, given_back)
        self.assertLess(given_back.index(POP), given_back.index(LEAVE_SCREEN))


class ATerminalThatSpeaksTheProtocolTest(KeyboardProtocolTestCase):
    def test_every_way_out_pops_the_flag(self):
        def send(key):
            return lambda pid, master: os.write(master, key)

        def kill(signum):
            return lambda pid, master: os.kill(pid, signum)

        ways_out = [
            ("Esc on the title", send(ESC), 0, None),
            ("Ctrl+C", send(CTRL_C), 0, None),
            ("SIGTERM", kill(signal.SIGTERM), signal.SIGTERM, None),
            ("SIGHUP", kill(signal.SIGHUP), signal.SIGHUP, None),
            ("a crash", kill(signal.SIGSEGV), signal.SIGSEGV, GAME_HANDLES_CRASHES),
        ]
        for what, leave, ending, env in ways_out:
            with self.subTest(way_out=what):
                pid, master = self.start_speaking(env)
                leave(pid, master)
                given_back = self.read_until(master, LEAVE_SCREEN)
                self.assert_popped_before_leaving(given_back)
                self.assertEqual(given_back.count(POP), 1)
                status = self.wait_for_exit(pid, 5)
                self.assertIsNotNone(status, "the game has not ended")
                if ending:
                    self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == ending)
                else:
                    self.assertTrue(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0)

    def test_a_stop_pops_the_flag_and_continuing_pushes_it_again(self):
        leader, pid, master, _ = self.start_as_job()
        self.assertIn(PUSH, self.play_terminal(master, ANSWERS["before the device attributes"]))
        os.kill(pid, signal.SIGTSTP)
        self.assert_popped_before_leaving(self.read_until(master, LEAVE_SCREEN))
        os.kill(pid, signal.SIGCONT)
        taken = self.read_until(master, TITLE_MENU)
        self.assertIn(ENTER_SCREEN, taken)
        self.assertLess(taken.index(ENTER_SCREEN), taken.index(PUSH))
        os.kill(pid, signal.SIGTERM)
        self.assert_popped_before_leaving(self.read_until(master, LEAVE_SCREEN))
        self.assertIsNotNone(self.wait_for_exit(leader, 5), "the game has not ended")

    def test_its_esc_leaves_a_screen_at_once_however_long_the_esc_wait(self):
        pid, master = self.start_speaking(env={"ESCDELAY": "60000"})
        os.write(master, b"s")
        self.assertIn(OPTIONS, self.read_until(master, OPTIONS))
        os.write(master, ESC)
        self.assertIn(TITLE_MENU, self.read_until(master, TITLE_MENU, seconds=5.0),
                      "the options left long before a lone Esc's wait would end")
        os.kill(pid, signal.SIGTERM)
        self.assertIsNotNone(self.wait_for_exit(pid, 5))

    def test_its_ctrl_c_at_a_typed_line_is_break(self):
        pid, master = self.start_speaking()
        os.write(master, b"u")
        self.assertIn(b"Kustantajan nimi", self.read_until(master, b"Kustantajan nimi"))
        os.write(master, b"Vil" + CTRL_C)
        self.assertIn(b"*Break*", self.read_until(master, b"*Break*"))
        os.kill(pid, signal.SIGTERM)
        self.assertIsNotNone(self.wait_for_exit(pid, 5))


class ATerminalWithoutTheProtocolTest(KeyboardProtocolTestCase):
    def test_nothing_is_pushed_and_a_lone_esc_is_read_as_always(self):
        for when in ("after the device attributes", "not at all"):
            with self.subTest(answered=when):
                pid, master, _ = self.start()
                shown = self.play_terminal(master, ANSWERS[when])
                self.assertIn(TITLE_MENU, shown)
                self.assertNotIn(PUSH, shown)
                os.write(master, b"s")
                self.assertIn(OPTIONS, self.read_until(master, OPTIONS))
                os.write(master, b"\x1b")
                self.assertIn(TITLE_MENU, self.read_until(master, TITLE_MENU))
                os.write(master, b"\x1b")  # Esc on the title ends the game
                given_back = self.read_until(master, LEAVE_SCREEN)
                self.assertIn(LEAVE_SCREEN, given_back)
                self.assertNotIn(POP, given_back)
                status = self.wait_for_exit(pid, 5)
                self.assertTrue(status is not None and os.WIFEXITED(status), status)


class KeysTypedWhileTheGameAsksTest(KeyboardProtocolTestCase):
    def test_keys_typed_before_the_answers_are_not_lost(self):
        for when, answers in ANSWERS.items():
            with self.subTest(answered=when):
                pid, master, _ = self.start()
                self.assertIn(OPTIONS, self.play_terminal(master, answers, b"s", until=OPTIONS))
                os.kill(pid, signal.SIGTERM)
                self.assertIsNotNone(self.wait_for_exit(pid, 5))


if __name__ == "__main__":
    unittest.main()
