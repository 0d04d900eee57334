#include "console/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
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

#include "console/colour.h"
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

constexpr int kDefaultEscDelayMs = 10;

// Every signal whose default action ends the process, apart from the crashes below: each
// one unwinds the game so that the terminal is restored, then ends it with its own status.
// clang-format off
constexpr std::array kEndingSignals = {
    SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2,   SIGALRM, SIGPIPE,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSTKFLT, SIGPWR,
};
// clang-format on
// Faults: the terminal is put back in the handler itself, for the game cannot go on.
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

struct sigaction gPreviousActions[NSIG] {};
bool gInstalled[NSIG]{};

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
  sigaction(signal, &gPreviousActions[signal], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void installHandler(int signal, struct sigaction action) {
  sigemptyset(&action.sa_mask);
  if (sigaction(signal, &action, &gPreviousActions[signal]) == 0) gInstalled[signal] = true;
}

// A signal the game was started with ignored (nohup, a parent that ignores SIGPIPE) stays
// ignored.
void installEndingHandler(int signal, const struct sigaction& action) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  installHandler(signal, action);
}

// Installed before ncurses starts, so that it keeps its own handlers out of the way.
void installSignalHandlers() {
  struct sigaction action {};
  action.sa_flags = SA_RESTART;  // poll() still wakes: it is never restarted
  action.sa_handler = onEndingSignal;
  for (const int signal : kEndingSignals) installEndingHandler(signal, action);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) installEndingHandler(signal, action);
  action.sa_handler = onWindowChange;
  installHandler(SIGWINCH, action);
  struct sigaction fatal {};
  fatal.sa_sigaction = onFatalSignal;
  fatal.sa_flags = SA_SIGINFO;
  for (const int signal : kFatalSignals) installHandler(signal, fatal);
}

void restoreSignalHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (gInstalled[signal]) sigaction(signal, &gPreviousActions[signal], nullptr);
    gInstalled[signal] = false;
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

// A lone Esc is told from the start of a key's sequence by a pause: 10 ms unless the player
// has set ESCDELAY, which curses has then already read.
void setUpEscDelay() {
  const char* configured = std::getenv("ESCDELAY");
  if (configured == nullptr || *configured == '\0') set_escdelay(kDefaultEscDelayMs);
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

// ---- Keys. Every key the terminal reports reaches the game: the ones the PC keyboard has
// as extended keys with their usual scan code, every other byte as itself.

struct KeyMapping {
  int code;
  KeyEvent event;
};

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }
constexpr KeyEvent character(std::uint8_t code) { return {KeyKind::Char, code}; }

namespace scan = keys::scan;

// A shifted cursor key is the key itself, as on the PC; keypad keys are their cursor keys.
// clang-format off
constexpr std::array kCursesKeys = {
    KeyMapping{KEY_UP, extended(scan::kUp)},          KeyMapping{KEY_SR, extended(scan::kUp)},
    KeyMapping{KEY_DOWN, extended(scan::kDown)},      KeyMapping{KEY_SF, extended(scan::kDown)},
    KeyMapping{KEY_LEFT, extended(scan::kLeft)},      KeyMapping{KEY_SLEFT, extended(scan::kLeft)},
    KeyMapping{KEY_RIGHT, extended(scan::kRight)},    KeyMapping{KEY_SRIGHT, extended(scan::kRight)},
    KeyMapping{KEY_PPAGE, extended(scan::kPageUp)},   KeyMapping{KEY_SPREVIOUS, extended(scan::kPageUp)},
    KeyMapping{KEY_A3, extended(scan::kPageUp)},
    KeyMapping{KEY_NPAGE, extended(scan::kPageDown)}, KeyMapping{KEY_SNEXT, extended(scan::kPageDown)},
    KeyMapping{KEY_C3, extended(scan::kPageDown)},
    KeyMapping{KEY_HOME, extended(scan::kHome)},      KeyMapping{KEY_SHOME, extended(scan::kHome)},
    KeyMapping{KEY_FIND, extended(scan::kHome)},      KeyMapping{KEY_A1, extended(scan::kHome)},
    KeyMapping{KEY_END, extended(scan::kEnd)},        KeyMapping{KEY_SEND, extended(scan::kEnd)},
    KeyMapping{KEY_SELECT, extended(scan::kEnd)},     KeyMapping{KEY_C1, extended(scan::kEnd)},
    KeyMapping{KEY_LL, extended(scan::kEnd)},
    KeyMapping{KEY_IC, extended(scan::kInsert)},      KeyMapping{KEY_SIC, extended(scan::kInsert)},
    KeyMapping{KEY_DC, extended(scan::kDelete)},      KeyMapping{KEY_SDC, extended(scan::kDelete)},
    KeyMapping{KEY_B2, extended(scan::kKeypadCentre)},
    KeyMapping{KEY_BTAB, extended(scan::kShiftTab)},
    KeyMapping{KEY_ENTER, character(keys::byte::kEnter)},
    KeyMapping{KEY_BACKSPACE, character(keys::byte::kBackspace)},
};
// clang-format on

// The terminal's function keys come in groups of twelve: plain, Shift, Ctrl, Ctrl+Shift
// (the PC has no code of its own for it: read as Ctrl), Alt.
struct FunctionKeyGroup {
  std::uint8_t f1;   // F1 to F10 follow in a row
  std::uint8_t f11;  // F11 and F12
};
constexpr std::array kFunctionKeyGroups = {
    FunctionKeyGroup{scan::kF1, scan::kF11},
    FunctionKeyGroup{scan::kShiftF1, scan::kShiftF11},
    FunctionKeyGroup{scan::kCtrlF1, scan::kCtrlF11},
    FunctionKeyGroup{scan::kCtrlF1, scan::kCtrlF11},
    FunctionKeyGroup{scan::kAltF1, scan::kAltF11},
};
constexpr int kKeysInGroup = 12;

std::optional<KeyEvent> functionKey(int code) {
  const int index = code - KEY_F(1);
  if (index < 0 || index >= kKeysInGroup * static_cast<int>(kFunctionKeyGroups.size())) {
    return std::nullopt;
  }
  const FunctionKeyGroup& group =
      kFunctionKeyGroups[static_cast<std::size_t>(index / kKeysInGroup)];
  const int key = index % kKeysInGroup;
  return extended(static_cast<std::uint8_t>(key < 10 ? group.f1 + key : group.f11 + key - 10));
}

// Cursor keys with Ctrl or Alt have no fixed curses code: the terminal description names
// them, and curses numbers them when it starts.
struct NamedKey {
  const char* capability;
  std::uint8_t scan;
};
// clang-format off
constexpr std::array kModifiedCursorKeys = {
    NamedKey{"kUP", scan::kUp},            NamedKey{"kDN", scan::kDown},
    NamedKey{"kUP5", scan::kCtrlUp},       NamedKey{"kDN5", scan::kCtrlDown},
    NamedKey{"kLFT5", scan::kCtrlLeft},    NamedKey{"kRIT5", scan::kCtrlRight},
    NamedKey{"kHOM5", scan::kCtrlHome},    NamedKey{"kEND5", scan::kCtrlEnd},
    NamedKey{"kPRV5", scan::kCtrlPageUp},  NamedKey{"kNXT5", scan::kCtrlPageDown},
    NamedKey{"kIC5", scan::kCtrlInsert},   NamedKey{"kDC5", scan::kCtrlDelete},
    NamedKey{"kUP3", scan::kAltUp},        NamedKey{"kDN3", scan::kAltDown},
    NamedKey{"kLFT3", scan::kAltLeft},     NamedKey{"kRIT3", scan::kAltRight},
    NamedKey{"kHOM3", scan::kAltHome},     NamedKey{"kEND3", scan::kAltEnd},
    NamedKey{"kPRV3", scan::kAltPageUp},   NamedKey{"kNXT3", scan::kAltPageDown},
    NamedKey{"kIC3", scan::kAltInsert},    NamedKey{"kDC3", scan::kAltDelete},
};
// clang-format on

std::optional<KeyEvent> lookUp(const auto& table, int code) {
  for (const auto& mapping : table) {
    if (mapping.code == code) return mapping.event;
  }
  return std::nullopt;
}

KeyEvent controlKey(wint_t code) {
  switch (code) {
    case 0: return extended(scan::kCtrlAt);
    case 3: return {KeyKind::Break, 0};  // Ctrl+C (raw mode: no signal)
    case 10: return character(keys::byte::kEnter);
    case 127: return character(keys::byte::kBackspace);
    default: return character(static_cast<std::uint8_t>(code));
  }
}

KeyEvent translateKey(int kind, wint_t code, const std::vector<std::pair<int, KeyEvent>>& named) {
  if (kind == KEY_CODE_YES) {
    const int curses = static_cast<int>(code);
    if (const auto key = lookUp(kCursesKeys, curses)) return *key;
    if (const auto key = functionKey(curses)) return *key;
    for (const auto& [namedCode, event] : named) {
      if (namedCode == curses) return event;
    }
    return extended(scan::kOther);
  }
  if (code < 0x20 || code == 0x7F) return controlKey(code);
  if (const auto byte = cp437FromCodePoint(static_cast<char32_t>(code))) return character(*byte);
  return {};
}

// The curses numbers of the modified cursor keys this terminal has.
std::vector<std::pair<int, KeyEvent>> namedKeysOfTerminal() {
  std::vector<std::pair<int, KeyEvent>> named;
  for (const NamedKey& key : kModifiedCursorKeys) {
    const char* sequence = tigetstr(key.capability);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    if (const int code = key_defined(sequence); code > 0)
      named.emplace_back(code, extended(key.scan));
  }
  return named;
}

// ---- The notice for a window too small for the game.

std::wstring tooSmallText() {
  return L"Ikkuna on liian pieni: tarvitaan vähintään " +
         std::to_wstring(CursesTerminal::kMinColumns) + L" x " +
         std::to_wstring(CursesTerminal::kMinRows) + L" merkkiä.";
}

// Greedy word wrap; a word longer than the width is cut.
std::vector<std::wstring> wrapWords(const std::wstring& text, std::size_t width) {
  std::vector<std::wstring> wrapped(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L' ', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring word = text.substr(start, end - start);
    start = end + 1;
    for (;;) {
      std::wstring& line = wrapped.back();
      const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed <= width) {
        line += (line.empty() ? L"" : L" ") + word;
        break;
      }
      if (!line.empty()) {
        wrapped.emplace_back();
        continue;
      }
      line = word.substr(0, width);
      word.erase(0, width);
      wrapped.emplace_back();
      if (word.empty()) break;
    }
  }
  if (wrapped.back().empty()) wrapped.pop_back();
  return wrapped;
}

bool windowTooSmall() {
  return COLS < CursesTerminal::kMinColumns || LINES < CursesTerminal::kMinRows;
}

bool colourRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour != nullptr && *noColour != '\0';
}

// Curses itself draws no colour once NO_COLOR is set at all; set but empty it asks for
// nothing, so curses must not see it.
void forgetEmptyNoColour() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour == '\0') unsetenv("NO_COLOR");
}

std::string terminalType() {
  const char* type = std::getenv("TERM");
  return type != nullptr ? type : "";
}

// A terminal that cannot place the cursor (dumb, hardcopy) would show every screen run
// together: refused before anything is drawn. An unknown type is left to curses to refuse.
void refuseTerminalWithoutCursorAddressing() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return;
  const char* cup = tigetstr("cup");
  const bool canPlace = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!canPlace) {
    throw std::runtime_error("terminal '" + terminalType() +
                             "' cannot place the cursor; try TERM=xterm-256color");
  }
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
  refuseTerminalWithoutCursorAddressing();
  forgetEmptyNoColour();
  openWakePipe();
  installSignalHandlers();
  gScreen = newterm(nullptr, stdout, stdin);
  if (gScreen == nullptr) {
    restoreSignalHandlers();
    closeWakePipe();
    throw std::runtime_error("cannot use the terminal type '" + terminalType() + "'");
  }
  static const bool registered = std::atexit(restoreOnExit) == 0;
  (void)registered;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  setUpEscDelay();
  typeahead(-1);  // each picture is small: no polling for keys in the middle of one
  setUpStyles();
  setUpGlyphs();
  namedKeys_ = namedKeysOfTerminal();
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

// Colours unless the terminal has none or the player has asked for none (NO_COLOR set and
// not empty, a widely kept convention).
void CursesTerminal::setUpStyles() {
  if (colourRefused() || !setUpColours()) setUpMonochrome();
}

// One pair per colour on black. With 16 colours the bright half uses curses colours 8-15;
// with 8 it is the dark colour in bold. False when the terminal cannot show them.
bool CursesTerminal::setUpColours() {
  if (!has_colors() || start_color() == ERR) return false;
  const bool sixteen = COLORS >= 16 && COLOR_PAIRS > 16;
  if (!sixteen && (COLORS < 8 || COLOR_PAIRS < 8)) return false;
  for (int colour = 0; colour < 16; ++colour) {
    const bool bright = colour >= kBrightOffset;
    const int base = kCursesColourOfDark[static_cast<std::size_t>(colour % kBrightOffset)];
    const int foreground = sixteen && bright ? base + kBrightOffset : base;
    // Pair 0 is already light grey on black: drawn with it, ordinary text needs no colour
    // change after the attributes are reset.
    const auto pair = colour == 7 ? short{0} : static_cast<short>(foreground + 1);
    if (pair != 0) init_pair(pair, static_cast<short>(foreground), COLOR_BLACK);
    styles_[static_cast<std::size_t>(colour)] = {bright && !sixteen ? A_BOLD : A_NORMAL, pair};
  }
  return true;
}

// Without colours, red marks a choice (the menus' highlight, the form's cursor row,
// questions, refusals): reverse video keeps it visible. Headings are dim where the terminal
// can dim.
void CursesTerminal::setUpMonochrome() {
  styles_.fill(CellStyle{});
  styles_[static_cast<std::size_t>(Colour::Red)].attributes = A_STANDOUT;
  const char* dim = tigetstr("dim");
  if (dim != nullptr && dim != reinterpret_cast<char*>(-1)) {
    styles_[static_cast<std::size_t>(Colour::DarkGrey)].attributes = A_DIM;
  }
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

// Only what differs from the last picture drawn goes to curses, so a key that changes one
// cell costs one cell; curses then sends only what differs from the terminal's screen.
void CursesTerminal::redraw() {
  if (windowTooSmall()) {
    if (!noticeShown_) {
      erase();
      drawTooSmallNotice();
      noticeShown_ = true;
      drawnValid_ = false;
    }
  } else {
    if (!drawnValid_) forgetDrawn();
    if (hasPicture_) {
      viewTop_ = viewTop();
      drawChangedCells();
    }
  }
  placeCursor();
  refresh();
}

// After a resize or the notice: the window starts blank, as the drawn copy says.
void CursesTerminal::forgetDrawn() {
  erase();
  drawn_.fill(kBlank);
  drawnValid_ = true;
  noticeShown_ = false;
}

void CursesTerminal::invalidateDrawn() {
  drawnValid_ = false;
  noticeShown_ = false;
}

// A window shorter than the picture shows its top rows until the cursor goes below them,
// then the rows that end with the cursor's row, so that what the player types is in view.
int CursesTerminal::viewTop() const {
  const int shown = std::min(LINES, kMaxRows);
  if (picture_.rows <= shown) return 1;
  return std::max(1, std::min(cursor_.row, picture_.rows) - shown + 1);
}

// The picture's row that a row of the window shows.
int CursesTerminal::pictureRow(int windowRow) const { return windowRow + viewTop_ - 1; }

// What a cell of the window shows of the picture: rows below the line mode are blank.
Cell CursesTerminal::visibleCell(int row, int column) const {
  const int shown = pictureRow(row);
  return shown <= picture_.rows ? picture_.at(shown, column) : kBlank;
}

bool CursesTerminal::rowUnchanged(int row) const {
  const Cell* drawnRow = &drawn_[static_cast<std::size_t>((row - 1) * kColumns)];
  const int shown = pictureRow(row);
  if (shown > picture_.rows) {
    return std::all_of(drawnRow, drawnRow + kColumns, [](Cell cell) { return cell == kBlank; });
  }
  return std::memcmp(drawnRow, &picture_.at(shown, 1), kColumns * sizeof(Cell)) == 0;
}

void CursesTerminal::drawChangedCells() {
  static_assert(sizeof(Cell) == 2, "rows are compared as bytes");
  const int rows = std::min(LINES, kMaxRows);
  for (int row = 1; row <= rows; ++row) {
    if (rowUnchanged(row)) continue;
    Cell* drawnRow = &drawn_[static_cast<std::size_t>((row - 1) * kColumns)];
    for (int column = 1; column <= kColumns;) {
      if (visibleCell(row, column) == drawnRow[column - 1]) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end <= kColumns && !(visibleCell(row, end) == drawnRow[end - 1])) ++end;
      drawRun(row, column, end);
      column = end;
    }
  }
}

// Every byte, control bytes included, is drawn as its glyph: nothing the game prints reaches
// the terminal as a control sequence.
void CursesTerminal::drawRun(int row, int first, int end) {
  std::array<cchar_t, kColumns> line{};
  Cell* drawnRow = &drawn_[static_cast<std::size_t>((row - 1) * kColumns)];
  for (int column = first; column < end; ++column) {
    const Cell cell = visibleCell(row, column);
    const wchar_t text[2] = {static_cast<wchar_t>(glyphs_[cell.ch]), L'\0'};
    const CellStyle& style = styles_[cell.colour & 0x0F];
    setcchar(&line[static_cast<std::size_t>(column - first)], text,
             static_cast<attr_t>(style.attributes), style.pair, nullptr);
    drawnRow[column - 1] = cell;
  }
  mvadd_wchnstr(row - 1, first - 1, line.data(), end - first);
}

void CursesTerminal::drawTooSmallNotice() {
  const auto wrapped = wrapWords(tooSmallText(), static_cast<std::size_t>(std::max(COLS, 1)));
  const int shown = std::min(static_cast<int>(wrapped.size()), LINES);
  for (int row = 0; row < shown; ++row) {
    mvaddnwstr(row, 0, wrapped[static_cast<std::size_t>(row)].c_str(), COLS);
  }
}

void CursesTerminal::placeCursor() {
  const int row = cursor_.row - viewTop_ + 1;
  const bool visible = cursor_.visible && hasPicture_ && !windowTooSmall() && row >= 1 &&
                       row <= std::min(picture_.rows, LINES);
  // A hidden cursor stays wherever the update left it: no bytes spent parking it.
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) move(row - 1, cursor_.column - 1);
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
    if (const auto key = takeQueuedKey()) return *key;
    const int code = getch();
    if (code == ERR) {
      if (utf8_.pending()) {
        // The rest of a character comes with its first byte; a byte left alone is Latin-1.
        if (!inputWithin(kDefaultEscDelayMs)) queueCharacters(utf8_.flush());
        continue;
      }
      if (!wait) return {};
      waitForInput();
      continue;
    }
    if (code == KEY_RESIZE) {
      invalidateDrawn();
      redraw();
      continue;
    }
    if (code >= KEY_MIN) {
      queueCharacters(utf8_.flush());
      queueKey(translateKey(KEY_CODE_YES, static_cast<wint_t>(code), namedKeys_));
    } else {
      queueCharacters(utf8_.push(static_cast<std::uint8_t>(code)));
    }
  }
}

void CursesTerminal::queueKey(KeyEvent key) {
  if (key.kind != KeyKind::None) queued_.push_back(key);
}

void CursesTerminal::queueCharacters(const Utf8KeyDecoder::Decoded& decoded) {
  for (std::size_t i = 0; i < decoded.count; ++i) {
    queueKey(translateKey(OK, static_cast<wint_t>(decoded.characters[i]), namedKeys_));
  }
}

// While the window is too small the player cannot see what a key would do: keys are
// dropped, and Ctrl+C ends the game at once rather than break into a line behind the notice.
std::optional<KeyEvent> CursesTerminal::takeQueuedKey() {
  while (!queued_.empty()) {
    const KeyEvent key = queued_.front();
    queued_.pop_front();
    if (!windowTooSmall()) return key;
    if (key.kind == KeyKind::Break) throw ProgramEnded{};
  }
  return std::nullopt;
}

// Whether a byte arrives within the time, without taking it.
bool CursesTerminal::inputWithin(int milliseconds) {
  pollfd watched{STDIN_FILENO, POLLIN, 0};
  return poll(&watched, 1, milliseconds) > 0 && (watched.revents & POLLIN) != 0;
}

void CursesTerminal::followWindowSize() {
  if (gResized == 0) return;
  gResized = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  invalidateDrawn();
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

void CursesTerminal::discardTypeahead() {
  flushinp();
  queued_.clear();
  utf8_.flush();
}

void CursesTerminal::sleep(std::chrono::microseconds duration) {
  std::this_thread::sleep_for(duration);
  throwIfEnded();
}

}  // namespace tv
