#include "console/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"

namespace tv {

namespace {

// ---- What the signal handlers share with the game: flags, a self-pipe and the bytes that
// put the terminal back. Signals are process-wide, so this is too.

volatile std::sig_atomic_t gEndSignal = 0;
volatile std::sig_atomic_t gResized = 0;
int gWakePipe[2] = {-1, -1};
SCREEN* gScreen = nullptr;
termios gSavedModes{};
char gRestoreBytes[256]{};
std::size_t gRestoreLength = 0;

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array kAllSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                    SIGBUS,  SIGFPE, SIGILL, SIGABRT, SIGWINCH};
struct sigaction gPreviousActions[kAllSignals.size()]{};

std::size_t signalSlot(int signal) {
  return static_cast<std::size_t>(std::find(kAllSignals.begin(), kAllSignals.end(), signal) -
                                  kAllSignals.begin());
}

void wakeUp() {
  const int saved = errno;
  const char byte = 1;
  if (write(gWakePipe[1], &byte, 1) < 0) {
    // A full pipe already wakes the reader.
  }
  errno = saved;
}

void onEndingSignal(int signal) {
  if (gEndSignal == 0) gEndSignal = signal;
  wakeUp();
}

void onWindowChange(int) {
  gResized = 1;
  wakeUp();
}

// A crash: put the terminal back with async-signal-safe calls only, then let the signal do
// what it would have done (a fault re-executes into the previous handler, a sent signal is
// raised again).
void onFatalSignal(int signal, siginfo_t* info, void*) {
  if (gRestoreLength > 0 && write(STDOUT_FILENO, gRestoreBytes, gRestoreLength) < 0) {
  }
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedModes);
  sigaction(signal, &gPreviousActions[signalSlot(signal)], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void installHandler(int signal, struct sigaction action) {
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &gPreviousActions[signalSlot(signal)]);
}

// Installed before ncurses starts, so that it keeps its own handlers out of the way.
void installSignalHandlers() {
  struct sigaction action {};
  action.sa_flags = SA_RESTART;  // poll() still wakes: it is never restarted
  action.sa_handler = onEndingSignal;
  for (const int signal : kEndingSignals) installHandler(signal, action);
  action.sa_handler = onWindowChange;
  installHandler(SIGWINCH, action);
  struct sigaction fatal {};
  fatal.sa_sigaction = onFatalSignal;
  fatal.sa_flags = SA_SIGINFO;
  for (const int signal : kFatalSignals) installHandler(signal, fatal);
}

void restoreSignalHandlers() {
  for (std::size_t slot = 0; slot < kAllSignals.size(); ++slot) {
    sigaction(kAllSignals[slot], &gPreviousActions[slot], nullptr);
  }
}

void openWakePipe() {
  if (pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
}

void closeWakePipe() {
  for (int& end : gWakePipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}

void drainWakePipe() {
  char bytes[64];
  while (read(gWakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

// The terminfo strings that undo what the game set, padding dropped, for the crash handler.
void rememberRestoreBytes() {
  gRestoreLength = 0;
  for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(capability);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
    for (const char* p = text; *p != '\0' && gRestoreLength < sizeof gRestoreBytes; ++p) {
      if (p[0] == '$' && p[1] == '<') {
        while (*p != '\0' && *p != '>') ++p;
        if (*p == '\0') break;
        continue;
      }
      gRestoreBytes[gRestoreLength++] = *p;
    }
  }
}

void restoreOnExit() {
  if (gScreen != nullptr && !isendwin()) endwin();
}

// The player's locale decides how glyphs are drawn and keys decoded; a bare C locale (an
// unset LANG, common in containers) falls back to UTF-8. Numbers are always C.
void setUpLocale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  std::setlocale(LC_NUMERIC, "C");
}

// ---- Colours: the console numbers them the PC way, curses its own way.

constexpr std::array<short, 8> kCursesColourOfDark = {
    COLOR_BLACK,    // 0 black
    COLOR_BLUE,     // 1 blue
    COLOR_GREEN,    // 2 green
    COLOR_CYAN,     // 3 cyan
    COLOR_RED,      // 4 red
    COLOR_MAGENTA,  // 5 magenta
    COLOR_YELLOW,   // 6 brown
    COLOR_WHITE,    // 7 light grey
};
constexpr int kBrightOffset = 8;

// ---- Keys.

struct KeyMapping {
  wint_t code;
  KeyEvent event;
};

constexpr KeyEvent extended(char letter) {
  return {KeyKind::Extended, static_cast<std::uint8_t>(letter)};
}
constexpr KeyEvent character(std::uint8_t code) { return {KeyKind::Char, code}; }

constexpr std::array kFunctionKeys = {
    KeyMapping{KEY_UP, extended('H')},    KeyMapping{KEY_DOWN, extended('P')},
    KeyMapping{KEY_LEFT, extended('K')},  KeyMapping{KEY_RIGHT, extended('M')},
    KeyMapping{KEY_PPAGE, extended('I')}, KeyMapping{KEY_NPAGE, extended('Q')},
    KeyMapping{KEY_ENTER, character(13)}, KeyMapping{KEY_BACKSPACE, character(8)},
};

constexpr std::array kControlKeys = {
    KeyMapping{3, {KeyKind::Break, 0}},  // Ctrl+C (raw mode: no signal)
    KeyMapping{13, character(13)},      KeyMapping{10, character(13)}, KeyMapping{8, character(8)},
    KeyMapping{127, character(8)},      KeyMapping{27, character(27)}, KeyMapping{9, character(9)},
};

KeyEvent lookUp(const auto& table, wint_t code) {
  for (const auto& mapping : table) {
    if (mapping.code == code) return mapping.event;
  }
  return {};
}

KeyEvent translateKey(int kind, wint_t code) {
  if (kind == KEY_CODE_YES) return lookUp(kFunctionKeys, code);
  if (code < 0x20 || code == 0x7F) return lookUp(kControlKeys, code);
  if (const auto byte = cp437FromCodePoint(static_cast<char32_t>(code))) return character(*byte);
  return {};
}

// ---- The notice for a window too small for the game.

std::wstring tooSmallText() {
  return L"Ikkuna on liian pieni: tarvitaan vähintään " +
         std::to_wstring(CursesTerminal::kMinColumns) + L" x " +
         std::to_wstring(CursesTerminal::kMinRows) + L" merkkiä.";
}

// Greedy word wrap; a word longer than the width is cut.
std::vector<std::wstring> wrapWords(const std::wstring& text, std::size_t width) {
  std::vector<std::wstring> lines(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L' ', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring word = text.substr(start, end - start);
    start = end + 1;
    for (;;) {
      std::wstring& line = lines.back();
      const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed <= width) {
        line += (line.empty() ? L"" : L" ") + word;
        break;
      }
      if (!line.empty()) {
        lines.emplace_back();
        continue;
      }
      line = word.substr(0, width);
      word.erase(0, width);
      lines.emplace_back();
      if (word.empty()) break;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

bool windowTooSmall() {
  return COLS < CursesTerminal::kMinColumns || LINES < CursesTerminal::kMinRows;
}

void throwIfEnded() {
  if (gEndSignal != 0) throw ProgramEnded{};
}

}  // namespace

// ---- Taking the terminal and giving it back.

CursesTerminal::CursesTerminal() {
  setUpLocale();
  if (tcgetattr(STDIN_FILENO, &gSavedModes) != 0) {
    throw std::runtime_error("the game needs a terminal");
  }
  openWakePipe();
  installSignalHandlers();
  gScreen = newterm(nullptr, stdout, stdin);
  if (gScreen == nullptr) {
    restoreSignalHandlers();
    closeWakePipe();
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type '") +
                             (type != nullptr ? type : "") + "'");
  }
  static const bool registered = std::atexit(restoreOnExit) == 0;
  (void)registered;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  setUpColours();
  setUpGlyphs();
  rememberRestoreBytes();
  setCursorVisible(false);
  erase();
  refresh();
}

CursesTerminal::~CursesTerminal() {
  if (gScreen != nullptr) {
    endwin();
    delscreen(gScreen);
    gScreen = nullptr;
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedModes);
  restoreSignalHandlers();
  closeWakePipe();
}

int CursesTerminal::endSignal() { return gEndSignal; }

// One pair per colour on black. With 16 colours the bright half uses curses colours 8-15;
// with 8 it is the dark colour in bold. Without colours the text is drawn plain.
void CursesTerminal::setUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  const bool sixteen = COLORS >= 16 && COLOR_PAIRS > 16;
  if (!sixteen && COLOR_PAIRS <= 8) return;
  for (int colour = 0; colour < 16; ++colour) {
    const bool bright = colour >= kBrightOffset;
    const int base = kCursesColourOfDark[static_cast<std::size_t>(colour % kBrightOffset)];
    const int foreground = sixteen && bright ? base + kBrightOffset : base;
    const auto pair = static_cast<short>(foreground + 1);
    init_pair(pair, static_cast<short>(foreground), COLOR_BLACK);
    styles_[static_cast<std::size_t>(colour)] = {bright && !sixteen ? A_BOLD : A_NORMAL, pair};
  }
  bkgd(static_cast<chtype>(' ') | COLOR_PAIR(styles_[7].pair));
}

// A glyph the terminal would not draw in exactly one cell would shift the rest of the row.
void CursesTerminal::setUpGlyphs() {
  for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
    const char32_t glyph = kCp437Glyphs[byte];
    glyphs_[byte] = wcwidth(static_cast<wchar_t>(glyph)) == 1 ? glyph : U'?';
  }
}

// ---- Drawing.

void CursesTerminal::show(const ScreenBuffer& screen, const CursorView& cursor) {
  picture_ = screen;
  cursor_ = cursor;
  hasPicture_ = true;
  redraw();
}

void CursesTerminal::redraw() {
  erase();
  if (windowTooSmall()) {
    drawTooSmallNotice();
  } else if (hasPicture_) {
    drawPicture();
  }
  placeCursor();
  refresh();
}

// Every byte, control bytes included, is drawn as its glyph: nothing the game prints reaches
// the terminal as a control sequence.
void CursesTerminal::drawPicture() {
  const int rows = std::min(picture_.rows, LINES);
  std::array<cchar_t, kColumns> line{};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = picture_.at(row, column);
      const wchar_t text[2] = {static_cast<wchar_t>(glyphs_[cell.ch]), L'\0'};
      const CellStyle& style = styles_[cell.colour & 0x0F];
      setcchar(&line[static_cast<std::size_t>(column - 1)], text,
               static_cast<attr_t>(style.attributes), style.pair, nullptr);
    }
    mvadd_wchnstr(row - 1, 0, line.data(), kColumns);
  }
}

void CursesTerminal::drawTooSmallNotice() {
  const auto lines = wrapWords(tooSmallText(), static_cast<std::size_t>(std::max(COLS, 1)));
  const int shown = std::min(static_cast<int>(lines.size()), LINES);
  for (int row = 0; row < shown; ++row) {
    mvaddnwstr(row, 0, lines[static_cast<std::size_t>(row)].c_str(), COLS);
  }
}

void CursesTerminal::placeCursor() {
  const bool visible = cursor_.visible && hasPicture_ && !windowTooSmall() &&
                       cursor_.row <= std::min(picture_.rows, LINES);
  if (visible) move(cursor_.row - 1, cursor_.column - 1);
  setCursorVisible(visible);
}

void CursesTerminal::setCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (wanted == cursorVisibility_) return;
  curs_set(wanted);
  cursorVisibility_ = wanted;
}

// ---- Keys.

KeyEvent CursesTerminal::readKey(bool wait) {
  for (;;) {
    throwIfEnded();
    followWindowSize();
    wint_t code = 0;
    const int kind = get_wch(&code);
    if (kind == ERR) {
      if (!wait) return {};
      waitForInput();
      continue;
    }
    if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
      redraw();
      continue;
    }
    const KeyEvent key = translateKey(kind, code);
    if (key.kind == KeyKind::Break) return key;
    // While the window is too small the player cannot see what a key would do.
    if (key.kind != KeyKind::None && !windowTooSmall()) return key;
  }
}

void CursesTerminal::followWindowSize() {
  if (gResized == 0) return;
  gResized = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  redraw();
}

// Sleeps until a key, a signal or a window change arrives: the waiting game uses no CPU.
void CursesTerminal::waitForInput() {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
  if (poll(watched, 2, -1) < 0) {
    if (errno == EINTR) return;
    throw std::system_error(errno, std::generic_category(), "poll");
  }
  if ((watched[1].revents & POLLIN) != 0) drainWakePipe();
  const short input = watched[0].revents;
  int waiting = 0;
  const bool endOfInput =
      (input & POLLIN) != 0 && ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
  if ((input & (POLLHUP | POLLERR | POLLNVAL)) != 0 || endOfInput) {
    // The terminal has gone away: end as a hang-up would.
    if (gEndSignal == 0) gEndSignal = SIGHUP;
    throw ProgramEnded{};
  }
}

void CursesTerminal::discardTypeahead() { flushinp(); }

void CursesTerminal::sleep(std::chrono::microseconds duration) {
  std::this_thread::sleep_for(duration);
  throwIfEnded();
}

}  // namespace tv
