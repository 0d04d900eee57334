"""The game on a pty of the test's own, without tmux, for what tmux cannot show: the bytes the
game writes, a terminal that stops reading, a window of any size."""

import fcntl
import os
import select
import shutil
import signal
import struct
import tempfile
import termios
import time
import unittest

from tmux_harness import default_binary


def window_size(rows, columns):
    return struct.pack("HHHH", rows, columns, 0, 0)


class RawPtyTestCase(unittest.TestCase):
    """The game on a pty of the test's own, without tmux: the test decides when (and
    whether) its output is read, and the window's size."""

    @staticmethod
    def open_pty(rows):
        """A fresh pty of `rows` x 80: its master and slave."""
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, window_size(rows, 80))
        return master, slave

    def exec_game(self, slave, env=None):
        """In a child: the game in place of this process, on the pty's slave, in the test's
        directory."""
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.environ["TERM"] = "xterm-256color"
        os.environ.update(env or {})
        os.chdir(self.directory)
        binary = default_binary()
        os.execv(binary, [binary])

    def start(self, rows=50, env=None, iflag=0):
        """The game on a fresh pty of `rows` x 80 (with the input modes `iflag` set as well,
        as a user's stty would); returns its pid, the master and the slave."""
        master, slave = self.open_pty(rows)
        if iflag:
            modes = termios.tcgetattr(slave)
            modes[0] |= iflag
            termios.tcsetattr(slave, termios.TCSANOW, modes)
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                self.exec_game(slave, env)
            finally:
                os._exit(127)
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        return pid, master, slave

    def start_as_job(self, rows=50):
        """The game as a shell with job control starts it: in a process group of its own in
        the foreground, below a session leader that waits for it (a group without one is
        orphaned, and the kernel stops no process of it). Returns the session leader's pid
        (a child of the test), the game's pid, the master and the slave."""
        master, slave = self.open_pty(rows)
        told, tell = os.pipe()
        leader = os.fork()
        if leader == 0:
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                game = os.fork()
                if game == 0:
                    os.setpgid(0, 0)
                    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
                    os.tcsetpgrp(slave, os.getpid())
                    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
                    self.exec_game(slave)
                os.write(tell, b"%d" % game)
                os.waitpid(game, 0)
            finally:
                os._exit(0)
        os.close(tell)
        game = int(os.read(told, 32))
        os.close(told)
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        return leader, game, master, slave

    def read_for(self, master, seconds):
        data = b""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([master], [], [], 0.05)
            if ready:
                try:
                    data += os.read(master, 65536)
                except OSError:
                    break
        return data

    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="torvenkas-e2e-pty-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)

    def wait_for_exit(self, pid, seconds):
        """The wait status once the game has ended, None if it has not within `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                return status
            time.sleep(0.01)
        return None
