"""Drives the real game binary inside tmux, as a person at an 80 x 50 terminal would.

Each GameSession runs its own tmux server (a private socket, no user configuration) with one
window of the asked size, no status line, TERM=tmux-256color (or screen-256color) and a
UTF-8 locale. The game runs from a small shell wrapper in a fresh temporary directory, which
is both its current directory and its files' directory (TORVENKAS_DIR), so nothing is written
to the real home directory (put save files there with ``files=``); to start the game
again where an earlier run left its files, pass that run's directory as ``game_dir=``
(GameTestCase.game_directory() gives a test one that is removed when it ends). A value of
None in ``env=`` unsets that variable for the game. The wrapper records
the terminal modes before and after the game and prints a marker with the exit status, so a
test can check that the game gave the terminal back as it found it.

Typical use::

    class TitleTest(GameTestCase):
        def test_down_moves_the_highlight(self):
            game = self.start_game()
            game.wait_for("Uusi peli", row=10)
            game.press("Down")
            game.wait_until(lambda: game.colour(11, 31) == RED, "row 11 highlighted")
            game.type("l")
            self.assertEqual(game.wait_for_exit(), 0)
            self.assertEqual(game.restore_problems(), [])

Rows and columns are counted from 1, as the game counts them. Colours are the console's
numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red, ..., 8 dark grey, ..., 14 yellow,
15 white); None is the terminal's default colour. Every wait polls the pane until its
condition holds or the timeout passes; a failed wait raises AssertionError with the screen.
"""

import atexit
import itertools
import os
import pathlib
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

# The console's colour numbers.
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN = range(8, 12)
LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = range(12, 16)

# Key names for press(): tmux's own names (Up Down Left Right Enter Escape PPage NPage
# BSpace Tab C-c ...), passed through as they are.

EXIT_MARKER = "__TORVENKAS_EXITED__"
SHELL_BANNER = "torvenkas-harness: the shell before the game"
DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.02

# ANSI colour index (as SGR 30-37 / 90-97 number them) -> the console's colour number.
_CONSOLE_FROM_ANSI = [BLACK, RED, GREEN, BROWN, BLUE, MAGENTA, CYAN, LIGHT_GREY]
_CONSOLE_FROM_ANSI += [c + 8 for c in _CONSOLE_FROM_ANSI]

_session_numbers = itertools.count()

# A game a test starts on its own (not through GameSession, which gives each game a directory
# of its own) keeps its files here rather than in the real home directory.
_FILES_OUTSIDE_SESSIONS = tempfile.mkdtemp(prefix="torvenkas-e2e-unnamed-")
atexit.register(shutil.rmtree, _FILES_OUTSIDE_SESSIONS, ignore_errors=True)
os.environ["TORVENKAS_DIR"] = _FILES_OUTSIDE_SESSIONS
# Nor does any game read or write the shared best-player record of an installed copy: a test
# that wants one names its own directory (or unsets this for the installed one).
os.environ["TORVENKAS_SHARED_DIR"] = os.path.join(_FILES_OUTSIDE_SESSIONS, "no-shared-record")


def default_binary():
    """The game binary: $TORVENKAS_BINARY, else build/torvenkas of this checkout."""
    configured = os.environ.get("TORVENKAS_BINARY")
    if configured:
        return configured
    return str(pathlib.Path(__file__).resolve().parents[2] / "build" / "torvenkas")


def _terminal_type():
    for name in ("tmux-256color", "screen-256color"):
        if subprocess.run(["infocmp", name], capture_output=True).returncode == 0:
            return name
    return "screen"


class Cell:
    """One character of the pane with its foreground and background colour, and whether it
    is in reverse video or dim."""

    __slots__ = ("char", "colour", "background", "reverse", "dim")

    def __init__(self, char, colour, background, reverse=False, dim=False):
        self.char, self.colour, self.background = char, colour, background
        self.reverse, self.dim = reverse, dim

    def __repr__(self):
        return (f"Cell({self.char!r}, colour={self.colour}, background={self.background}, "
                f"reverse={self.reverse}, dim={self.dim})")


class _Pen:
    """The SGR state while reading capture-pane -e output."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None  # ANSI index 0-255, or None for the default
        self.bg = None
        self.bold = False
        self.reverse = False
        self.dim = False

    def apply(self, params):
        codes = [int(p) if p.isdigit() else 0 for p in re.split("[;:]", params)] or [0]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 2:
                self.dim = True
            elif code == 22:
                self.bold = self.dim = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif 30 <= code <= 37:
                self.fg = code - 30
            elif 90 <= code <= 97:
                self.fg = code - 90 + 8
            elif code == 39:
                self.fg = None
            elif 40 <= code <= 47:
                self.bg = code - 40
            elif 100 <= code <= 107:
                self.bg = code - 100 + 8
            elif code == 49:
                self.bg = None
            elif code in (38, 48):
                value, used = self._extended_colour(codes[i + 1:])
                if code == 38:
                    self.fg = value
                else:
                    self.bg = value
                i += used
            i += 1

    @staticmethod
    def _extended_colour(rest):
        if rest[:1] == [5] and len(rest) >= 2:
            return rest[1], 2
        if rest[:1] == [2]:
            return -1, 4  # a true colour: not one of the console's
        return None, 0

    def console_colour(self, index, brighten):
        if index is None:
            return None
        if brighten and index < 8:
            index += 8  # an 8-colour terminal shows the bright half in bold
        return _CONSOLE_FROM_ANSI[index] if 0 <= index < 16 else -1

    def cell(self, char):
        return Cell(char, self.console_colour(self.fg, self.bold),
                    self.console_colour(self.bg, False), self.reverse, self.dim)


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|\][^\x07]*\x07|.)")


def parse_styled_lines(text):
    """capture-pane -e output -> one list of Cells per line (the pen carries across lines)."""
    pen = _Pen()
    lines = []
    for raw in text.split("\n"):
        cells = []
        pos = 0
        while pos < len(raw):
            if raw[pos] == "\x1b":
                sgr = _SGR.match(raw, pos)
                if sgr:
                    pen.apply(sgr.group(1))
                    pos = sgr.end()
                    continue
                other = _OTHER_ESCAPE.match(raw, pos)
                pos = other.end() if other else pos + 1
                continue
            cells.append(pen.cell(raw[pos]))
            pos += 1
        lines.append(cells)
    return lines


class GameSession:
    """The game running in a detached tmux pane of its own. Use as a context manager or call
    start() and close()."""

    def __init__(self, binary=None, *, width=80, height=50, files=None, env=None,
                 game_dir=None, args=()):
        self.binary = binary or default_binary()
        self.args = tuple(args)
        self.given_game_dir = game_dir
        self.width, self.height = width, height
        self.files = dict(files or {})
        self.env = dict(env or {})
        self.socket = f"torvenkas-e2e-{os.getpid()}-{next(_session_numbers)}"
        self.root = None

    # ---- Life cycle

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    def start(self):
        """Starts tmux with the game in it; returns self."""
        if shutil.which("tmux") is None:
            raise unittest.SkipTest("tmux is not installed")
        if not os.access(self.binary, os.X_OK):
            raise AssertionError(f"no game binary at {self.binary}")
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="torvenkas-e2e-"))
        self.game_dir = pathlib.Path(self.given_game_dir or self.root / "game")
        self.harness_dir = self.root / "harness"
        self.game_dir.mkdir(exist_ok=True)
        self.harness_dir.mkdir()
        for name, content in self.files.items():
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(self.game_dir / name, mode) as f:
                f.write(content)
        wrapper = self._write_wrapper()
        self.tmux("start-server", ";",
                  "set-option", "-g", "default-terminal", _terminal_type(), ";",
                  "set-option", "-g", "status", "off", ";",
                  "set-option", "-g", "escape-time", "0", ";",
                  "new-session", "-d", "-s", "game", "-x", str(self.width),
                  "-y", str(self.height), f"sh {shlex.quote(str(wrapper))}")
        self.wait_until((self.harness_dir / "game.pid").exists, "the game to start")
        return self

    def close(self):
        """Kills the tmux server and removes the temporary directory."""
        subprocess.run(self._tmux_command("kill-server"), capture_output=True)
        if self.root is not None:
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None

    def _write_wrapper(self):
        h = shlex.quote(str(self.harness_dir))
        environment = {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8",
                       "TORVENKAS_DIR": str(self.game_dir), **self.env}
        command = " ".join(shlex.quote(part) for part in (self.binary, *self.args))
        exports = "".join(f"unset {k}\n" if v is None else f"export {k}={shlex.quote(v)}\n"
                          for k, v in environment.items())
        script = f"""{exports}
cd {shlex.quote(str(self.game_dir))} || exit 1
stty -g > {h}/stty.before
printf '%s\\n' {shlex.quote(SHELL_BANNER)}
sh -c 'echo $$ > "$1/game.pid"; shift; exec "$@"' sh {h} {command}
status=$?
stty -g > {h}/stty.after
printf '%s %s\\n' {EXIT_MARKER} "$status"
exec sleep 100000
"""
        path = self.harness_dir / "run-game.sh"
        path.write_text(script)
        return path

    def _tmux_command(self, *args):
        return ["tmux", "-u", "-L", self.socket, "-f", "/dev/null", *args]

    def tmux(self, *args):
        """Runs a tmux command on this session's server; returns its output."""
        env = {k: v for k, v in os.environ.items() if k != "TMUX"}
        env["LC_ALL"] = "C.UTF-8"
        done = subprocess.run(self._tmux_command(*args), capture_output=True, env=env)
        if done.returncode != 0:
            raise AssertionError(f"tmux {' '.join(args)}: {done.stderr.decode(errors='replace')}")
        return done.stdout.decode("utf-8", errors="replace")

    # ---- Typing

    def press(self, *keys):
        """Presses named keys in order: "Up", "Down", "Left", "Right", "PPage", "NPage",
        "Enter", "Escape", "BSpace", "C-c", ..."""
        self.tmux("send-keys", "-t", "game", *keys)

    def type(self, text):
        """Types the text literally (UTF-8: "ä" arrives as the player would type it)."""
        self.tmux("send-keys", "-t", "game", "-l", text)

    def send_bytes(self, data):
        """Sends raw bytes as the terminal would pass them on, valid UTF-8 or not."""
        self.tmux("send-keys", "-t", "game", "-H", *(f"{byte:02x}" for byte in data))

    def cursor(self):
        """The pane's cursor as (row, column), counted from 1."""
        return int(self.pane_flag("cursor_y")) + 1, int(self.pane_flag("cursor_x")) + 1

    def resize(self, width, height):
        """Changes the window's size, as a player dragging the terminal would."""
        self.tmux("resize-window", "-t", "game", "-x", str(width), "-y", str(height))

    # ---- Reading the pane

    def screen(self):
        """The pane's rows as text, trailing blanks trimmed; screen()[0] is row 1."""
        rows = self.tmux("capture-pane", "-p", "-t", "game").split("\n")
        rows = [r.rstrip() for r in rows[:self.height]]
        return rows + [""] * (self.height - len(rows))

    def row(self, row):
        """The text of one row (1-based), trailing blanks trimmed."""
        return self.screen()[row - 1]

    def text_at(self, row, column, length):
        """length characters from (row, column), blanks included."""
        line = self.row(row).ljust(column - 1 + length)
        return line[column - 1:column - 1 + length]

    def cells(self):
        """Every row as a list of Cells (char, colour, background); cells()[0][0] is row 1,
        column 1. Rows end where the pane's content ends."""
        text = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "game")
        lines = parse_styled_lines(text)[:self.height]
        return lines + [[] for _ in range(self.height - len(lines))]

    def cell(self, row, column):
        line = self.cells()[row - 1]
        return line[column - 1] if column <= len(line) else Cell(" ", None, None)

    def colour(self, row, column):
        """The console colour number of the character at (row, column)."""
        return self.cell(row, column).colour

    def colours(self, row, column, length):
        """The set of colours of the non-blank characters in a stretch of a row."""
        line = self.cells()[row - 1][column - 1:column - 1 + length]
        return {c.colour for c in line if c.char != " "}

    def pane_flag(self, name):
        """A tmux format of the pane, e.g. "alternate_on", "cursor_flag"."""
        return self.tmux("display-message", "-p", "-t", "game", f"#{{{name}}}").strip()

    def dump(self):
        return "\n".join(f"{n:2}|{r}" for n, r in enumerate(self.screen(), 1))

    # ---- Waiting

    def wait_until(self, condition, description, timeout=DEFAULT_TIMEOUT):
        """Polls until condition() is true; AssertionError with the screen if it never is."""
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {description}; screen:\n{self.dump()}")
            time.sleep(POLL_INTERVAL)

    def wait_for(self, text, row=None, column=None, timeout=DEFAULT_TIMEOUT):
        """Waits until text is on the screen (on the given row, starting at the given column
        if those are given)."""
        def shown():
            rows = self.screen() if row is None else [self.row(row)]
            if column is not None:
                return any(r[column - 1:column - 1 + len(text)] == text for r in rows)
            return any(text in r for r in rows)
        where = "" if row is None else f" on row {row}" + ("" if column is None else f" column {column}")
        self.wait_until(shown, f"{text!r}{where}", timeout)

    def wait_for_colour(self, row, column, colour, timeout=DEFAULT_TIMEOUT):
        self.wait_until(lambda: self.colour(row, column) == colour,
                        f"colour {colour} at row {row} column {column}", timeout)

    # ---- The end of the game

    def game_pid(self):
        """The game's process id (the wrapper records it just before starting the game)."""
        pid_file = self.harness_dir / "game.pid"
        self.wait_until(pid_file.exists, "the game's pid file")
        return int(pid_file.read_text().strip())

    def send_signal(self, signum=signal.SIGTERM):
        os.kill(self.game_pid(), signum)

    def exit_status(self):
        """The game's exit status as the shell saw it (128 + n after signal n), or None
        while it runs."""
        for line in self.screen():
            if line.startswith(EXIT_MARKER):
                return int(line.split()[1])
        return None

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the game to end; returns its exit status."""
        self.wait_until(lambda: self.exit_status() is not None, "the game to exit", timeout)
        return self.exit_status()

    def command(self, text):
        """Types a line (a command, a number, a name) and Enter."""
        self.type(text)
        self.press("Enter")

    def quit_from_company_menu(self):
        """From the company menu: "exit", confirmed, then "l" on the title menu; returns the
        game's exit status."""
        self.command("exit")
        self.wait_for("Oletko varma", row=9, column=15)
        self.command("k")
        self.wait_for("Uusi peli", row=10, column=31)
        self.type("l")
        return self.wait_for_exit()

    def new_game_with_default_names(self):
        """From the title menu: a new game with the four default names; returns at the
        company menu."""
        self.wait_for("Uusi peli", row=10, column=31)
        self.type("u")
        for prompt_row in (8, 10, 12, 14):
            self.wait_for("Kustan", row=prompt_row, column=1)
            self.press("Enter")
        self.wait_for("[A]pua", row=9, column=30)
        return self

    def design_book(self, title):
        """From the company menu: the form of a new book of the title, its price at 20 latia;
        returns with the cursor on the price."""
        self.type("u")
        self.press("Enter")
        self.wait_for("Painata kirja!!!", row=11, column=20)
        self.press("Right")
        self.wait_for("?", row=3, column=50)
        self.type(title)
        self.press("Enter")
        self.wait_for_colour(4, 20, RED)
        self.press("Down", "Down", "Down", "Down", "PPage", "PPage")
        self.wait_for(" 20  latia.", row=8, column=51)
        return self

    def print_book(self, title):
        """From the company menu: a new book of the title, its price at 20 latia, printed;
        returns on its report."""
        self.design_book(title)
        self.press("Down", "Down", "Down")
        self.wait_for_colour(11, 20, RED)
        self.press("Enter")
        self.wait_for("Oletko varma, että haluat painattaa kirjan", row=12, column=1)
        self.type("k")
        self.wait_for(title, row=1, column=30)
        self.wait_for("Paina ESCiä!!!", row=18, column=1)
        return self

    def restore_problems(self):
        """After the game has ended: what it left changed in the terminal (empty when the
        terminal is as it was found)."""
        problems = []
        before = (self.harness_dir / "stty.before").read_text().strip()
        after_file = self.harness_dir / "stty.after"
        self.wait_until(after_file.exists, "the modes after the game")
        if after_file.read_text().strip() != before:
            problems.append("terminal modes changed (stty -g differs)")
        expected_flags = {"alternate_on": "0", "cursor_flag": "1", "keypad_cursor_flag": "0",
                          "keypad_flag": "0", "insert_flag": "0"}
        for flag, wanted in expected_flags.items():
            if self.pane_flag(flag) != wanted:
                problems.append(f"{flag} is {self.pane_flag(flag)}, was {wanted}")
        rows = self.screen()
        if SHELL_BANNER not in rows:
            problems.append("the shell's text before the game is not back on the screen")
        marker_row = next((n for n, r in enumerate(rows) if r.startswith(EXIT_MARKER)), None)
        if marker_row is not None:
            first = self.cells()[marker_row][0]
            if (first.colour, first.background) != (None, None):
                problems.append(f"colours left set after the game: {first!r}")
        return problems


class GameTestCase(unittest.TestCase):
    """A TestCase whose start_game() sessions are closed after each test."""

    def game_directory(self):
        """A directory of the test's own for the game to keep its files in across runs."""
        path = pathlib.Path(tempfile.mkdtemp(prefix="torvenkas-e2e-files-"))
        self.addCleanup(shutil.rmtree, path, ignore_errors=True)
        return path

    def start_game(self, **options):
        session = GameSession(**options)
        self.addCleanup(session.close)
        return session.start()

    def start_new_game(self, **options):
        """Starts the game and a new game with the four default names; returns the session
        at the company menu."""
        return self.start_game(**options).new_game_with_default_names()
