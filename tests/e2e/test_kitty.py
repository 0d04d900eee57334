"""A smoke test in a real kitty, which speaks the keyboard protocol: on a virtual X display
(Xvfb), keys pressed as X key events so that kitty encodes them itself, the screen read by
kitty's remote control. With ESCDELAY at a minute, a lone Esc byte would keep the help screen
up for that long: leaving it at once shows that kitty sent Esc as the protocol's key.
Skipped where kitty or Xvfb is not installed."""

import ctypes
import ctypes.util
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from tmux_harness import default_binary

ESCAPE, LETTER_T, LETTER_L = 0xFF1B, ord("t"), ord("l")  # X keysyms


class XDisplay:
    """Key presses sent through the XTEST extension, as a keyboard would."""

    def __init__(self, name):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open the X display {name}")

    def point_at(self, x, y):
        """Without a window manager the keyboard follows the pointer."""
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def press(self, keysym):
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        for down in (1, 0):
            self.xtst.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def free_display():
    for number in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and \
                not os.path.exists(f"/tmp/.X{number}-lock"):
            return f":{number}"
    raise RuntimeError("no free X display number")


@unittest.skipUnless(shutil.which("kitty") and shutil.which("Xvfb"), "kitty or Xvfb missing")
class KittyTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="torvenkas-e2e-kitty-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)
        self.display_name = free_display()
        self.server = subprocess.Popen(
            ["Xvfb", self.display_name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.server)
        self.socket = os.path.join(self.directory, "kitty.sock")
        deadline = time.monotonic() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{self.display_name[1:]}"):
            self.assertLess(time.monotonic(), deadline, "Xvfb did not start")
            time.sleep(0.05)

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def start_kitty(self):
        env = dict(os.environ, DISPLAY=self.display_name, LIBGL_ALWAYS_SOFTWARE="1",
                   ESCDELAY="60000", TORVENKAS_DIR=self.directory,
                   KITTY_CONFIG_DIRECTORY=self.directory)
        kitty = subprocess.Popen(
            ["kitty", "--config", "NONE", "-o", "allow_remote_control=yes",
             "-o", "initial_window_width=90c", "-o", "initial_window_height=52c",
             "-o", "remember_window_size=no", "--listen-on", f"unix:{self.socket}",
             default_binary()],
            env=env, cwd=self.directory, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, kitty)
        return kitty

    def screen(self):
        done = subprocess.run(["kitty", "@", "--to", f"unix:{self.socket}", "get-text"],
                              capture_output=True, timeout=10)
        return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else ""

    def wait_for(self, text, seconds=20.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if text in self.screen():
                return
            time.sleep(0.1)
        self.fail(f"never saw {text!r}; the screen:\n{self.screen()}")

    def test_start_esc_on_the_help_screen_at_once_and_quit(self):
        kitty = self.start_kitty()
        self.wait_for("uLos pelistä")
        keyboard = XDisplay(self.display_name)
        self.addCleanup(keyboard.close)
        keyboard.point_at(200, 200)
        keyboard.press(LETTER_T)
        self.wait_for("Paina ESCiä.")
        keyboard.press(ESCAPE)
        self.wait_for("uLos pelistä", seconds=10.0)  # a minute, were it a lone Esc byte
        keyboard.press(LETTER_L)
        self.assertEqual(kitty.wait(20), 0, "kitty closes once the game has ended")


if __name__ == "__main__":
    unittest.main()
