#include "console/terminal/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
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
#include "console/keys.h"
#include "console/terminal/key_parser.h"
#include "console/terminal/terminal_signals.h"
#include "console/text/cp437.h"

namespace tv {

namespace {

SCREEN* gScreen = nullptr;

constexpr int kDefaultEscDelayMs = 10;

// A terminfo string without its padding ($<5>): no terminal the game runs on needs it.
std::string withoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    out += *p;
  }
  return out;
}

std::string capabilityText(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return {};
  return withoutPadding(text);
}

// The terminfo strings that undo what the game set, for the crash handler.
void rememberRestoreBytes() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) bytes += capabilityText(name);
  setCrashRestoreBytes(bytes);
}

// Every byte, whatever write() takes at a time.
void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal has gone: reading will tell
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// What curses believes when it gives the terminal back: plain attributes, a visible cursor
// at the top left, where it left it.
std::string gLeaveBytes;

void restoreOnExit() {
  if (gScreen == nullptr || isendwin()) return;
  writeAll(gLeaveBytes);
  endwin();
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

// ---- Colours: the console numbers them the PC way, terminals the ANSI way.

constexpr std::array<int, 8> kAnsiColourOfDark = {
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

// ---- Keys. Every key the terminal sends reaches the game: the ones the PC keyboard has as
// extended keys with their usual scan code, every other byte as itself. The sequences come
// from the terminal's description; the common ones it may leave out are known too.

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }

namespace scan = keys::scan;

struct NamedKey {
  const char* capability;
  KeyEvent key;
};

// A shifted cursor key is the key itself, as on the PC; keypad keys are their cursor keys.
// clang-format off
constexpr std::array kNamedKeys = {
    NamedKey{"kcuu1", extended(scan::kUp)},       NamedKey{"kri", extended(scan::kUp)},
    NamedKey{"kUP", extended(scan::kUp)},
    NamedKey{"kcud1", extended(scan::kDown)},     NamedKey{"kind", extended(scan::kDown)},
    NamedKey{"kDN", extended(scan::kDown)},
    NamedKey{"kcub1", extended(scan::kLeft)},     NamedKey{"kLFT", extended(scan::kLeft)},
    NamedKey{"kcuf1", extended(scan::kRight)},    NamedKey{"kRIT", extended(scan::kRight)},
    NamedKey{"kpp", extended(scan::kPageUp)},     NamedKey{"kPRV", extended(scan::kPageUp)},
    NamedKey{"ka3", extended(scan::kPageUp)},
    NamedKey{"knp", extended(scan::kPageDown)},   NamedKey{"kNXT", extended(scan::kPageDown)},
    NamedKey{"kc3", extended(scan::kPageDown)},
    NamedKey{"khome", extended(scan::kHome)},     NamedKey{"kHOM", extended(scan::kHome)},
    NamedKey{"kfnd", extended(scan::kHome)},      NamedKey{"ka1", extended(scan::kHome)},
    NamedKey{"kend", extended(scan::kEnd)},       NamedKey{"kEND", extended(scan::kEnd)},
    NamedKey{"kslt", extended(scan::kEnd)},       NamedKey{"kc1", extended(scan::kEnd)},
    NamedKey{"kll", extended(scan::kEnd)},
    NamedKey{"kich1", extended(scan::kInsert)},   NamedKey{"kIC", extended(scan::kInsert)},
    NamedKey{"kdch1", extended(scan::kDelete)},   NamedKey{"kDC", extended(scan::kDelete)},
    NamedKey{"kb2", extended(scan::kKeypadCentre)},
    NamedKey{"kcbt", extended(scan::kShiftTab)},
    NamedKey{"kent", {KeyKind::Char, keys::byte::kEnter}},
    NamedKey{"kUP5", extended(scan::kCtrlUp)},       NamedKey{"kDN5", extended(scan::kCtrlDown)},
    NamedKey{"kLFT5", extended(scan::kCtrlLeft)},    NamedKey{"kRIT5", extended(scan::kCtrlRight)},
    NamedKey{"kHOM5", extended(scan::kCtrlHome)},    NamedKey{"kEND5", extended(scan::kCtrlEnd)},
    NamedKey{"kPRV5", extended(scan::kCtrlPageUp)},  NamedKey{"kNXT5", extended(scan::kCtrlPageDown)},
    NamedKey{"kIC5", extended(scan::kCtrlInsert)},   NamedKey{"kDC5", extended(scan::kCtrlDelete)},
    NamedKey{"kUP3", extended(scan::kAltUp)},        NamedKey{"kDN3", extended(scan::kAltDown)},
    NamedKey{"kLFT3", extended(scan::kAltLeft)},     NamedKey{"kRIT3", extended(scan::kAltRight)},
    NamedKey{"kHOM3", extended(scan::kAltHome)},     NamedKey{"kEND3", extended(scan::kAltEnd)},
    NamedKey{"kPRV3", extended(scan::kAltPageUp)},   NamedKey{"kNXT3", extended(scan::kAltPageDown)},
    NamedKey{"kIC3", extended(scan::kAltInsert)},    NamedKey{"kDC3", extended(scan::kAltDelete)},
};

// What terminals commonly send whatever their description says: both cursor-key modes and
// the VT220 editing keys.
struct CommonKey {
  std::string_view sequence;
  KeyEvent key;
};
constexpr std::array kCommonKeys = {
    CommonKey{"\x1b[A", extended(scan::kUp)},     CommonKey{"\x1bOA", extended(scan::kUp)},
    CommonKey{"\x1b[B", extended(scan::kDown)},   CommonKey{"\x1bOB", extended(scan::kDown)},
    CommonKey{"\x1b[D", extended(scan::kLeft)},   CommonKey{"\x1bOD", extended(scan::kLeft)},
    CommonKey{"\x1b[C", extended(scan::kRight)},  CommonKey{"\x1bOC", extended(scan::kRight)},
    CommonKey{"\x1b[H", extended(scan::kHome)},   CommonKey{"\x1bOH", extended(scan::kHome)},
    CommonKey{"\x1b[F", extended(scan::kEnd)},    CommonKey{"\x1bOF", extended(scan::kEnd)},
    CommonKey{"\x1b[1~", extended(scan::kHome)},  CommonKey{"\x1b[7~", extended(scan::kHome)},
    CommonKey{"\x1b[4~", extended(scan::kEnd)},   CommonKey{"\x1b[8~", extended(scan::kEnd)},
    CommonKey{"\x1b[2~", extended(scan::kInsert)}, CommonKey{"\x1b[3~", extended(scan::kDelete)},
    CommonKey{"\x1b[5~", extended(scan::kPageUp)}, CommonKey{"\x1b[6~", extended(scan::kPageDown)},
    CommonKey{"\x1b[Z", extended(scan::kShiftTab)}, CommonKey{"\x1bOM", {KeyKind::Char, keys::byte::kEnter}},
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
constexpr int kFunctionKeys = kKeysInGroup * static_cast<int>(kFunctionKeyGroups.size());

// Function key n (from 1) as its PC key.
KeyEvent functionKey(int number) {
  const int index = number - 1;
  const FunctionKeyGroup& group =
      kFunctionKeyGroups[static_cast<std::size_t>(index / kKeysInGroup)];
  const int key = index % kKeysInGroup;
  return extended(static_cast<std::uint8_t>(key < 10 ? group.f1 + key : group.f11 + key - 10));
}

std::optional<std::string> capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return std::nullopt;
  return std::string(text);
}

// The key sequences of this terminal, its own first.
std::vector<KeyParser::Binding> keyBindings() {
  std::vector<KeyParser::Binding> bindings;
  for (const NamedKey& named : kNamedKeys) {
    if (auto sequence = capability(named.capability)) bindings.push_back({*sequence, named.key});
  }
  for (int number = 1; number <= kFunctionKeys; ++number) {
    const std::string name = "kf" + std::to_string(number);
    if (auto sequence = capability(name.c_str()))
      bindings.push_back({*sequence, functionKey(number)});
  }
  for (const CommonKey& common : kCommonKeys) {
    bindings.push_back({std::string(common.sequence), common.key});
  }
  return bindings;
}

// How long a lone Esc waits before it counts as Esc and not the start of a key's sequence:
// the player's ESCDELAY (milliseconds), as curses programs read it, else 10 ms.
int escDelayMs() {
  const char* configured = std::getenv("ESCDELAY");
  if (configured == nullptr || *configured == '\0') return kDefaultEscDelayMs;
  char* end = nullptr;
  const long value = std::strtol(configured, &end, 10);
  if (*end != '\0' || value < 0) return kDefaultEscDelayMs;
  return static_cast<int>(std::min(value, 60'000L));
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
  if (endingSignal() != 0) throw ProgramEnded{};
}

}  // namespace

// ---- Taking the terminal and giving it back.

CursesTerminal::CursesTerminal() {
  setUpLocale();
  if (!saveTerminalModes()) throw std::runtime_error("the game needs a terminal");
  refuseTerminalWithoutCursorAddressing();
  // Before ncurses starts, so that it keeps its own handlers out of the way.
  startSignalHandling();
  gScreen = newterm(nullptr, stdout, stdin);
  if (gScreen == nullptr) {
    stopSignalHandling();
    throw std::runtime_error("cannot use the terminal type '" + terminalType() + "'");
  }
  static const bool registered = std::atexit(restoreOnExit) == 0;
  (void)registered;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  setUpStyles();
  setUpGlyphs();
  keys_.emplace(keyBindings());
  escDelayMs_ = escDelayMs();
  rememberRestoreBytes();
  setUpOutput();
  // Curses takes the screen (alternate screen, keypad, a cleared window); from here on the
  // pictures are written by this terminal itself.
  leaveok(stdscr, FALSE);
  erase();
  move(0, 0);
  refresh();
}

CursesTerminal::~CursesTerminal() {
  if (gScreen != nullptr) {
    writeAll(gLeaveBytes);
    endwin();
    delscreen(gScreen);
    gScreen = nullptr;
  }
  restoreTerminalModes();
  stopSignalHandling();
}

int CursesTerminal::endSignal() { return endingSignal(); }

// Colours unless the terminal has none or the player has asked for none (NO_COLOR set and
// not empty, a widely kept convention).
void CursesTerminal::setUpStyles() {
  if (colourRefused() || !setUpColours()) setUpMonochrome();
}

// Each colour on black: with 16 colours the bright half uses terminal colours 8-15; with 8
// it is the dark colour in bold. False when the terminal cannot show them.
bool CursesTerminal::setUpColours() {
  const int colours = tigetnum("colors");
  const std::string setForeground = capabilityText("setaf");
  const std::string setBackground = capabilityText("setab");
  if (colours < 8 || setForeground.empty() || setBackground.empty()) return false;
  const bool sixteen = colours >= 16;
  for (int colour = 0; colour < 16; ++colour) {
    const bool bright = colour >= kBrightOffset;
    const int base = kAnsiColourOfDark[static_cast<std::size_t>(colour % kBrightOffset)];
    const int foreground = sixteen && bright ? base + kBrightOffset : base;
    Style& style = styles_[static_cast<std::size_t>(colour)];
    style.colour = withoutPadding(tiparm(setForeground.c_str(), foreground));
    style.bold = bright && !sixteen;
  }
  background_ = withoutPadding(tiparm(setBackground.c_str(), 0));
  return true;
}

// Without colours, red marks a choice (the menus' highlight, the form's cursor row,
// questions, refusals): reverse video keeps it visible. Headings are dim where the terminal
// can dim.
void CursesTerminal::setUpMonochrome() {
  styles_.fill(Style{});
  styles_[static_cast<std::size_t>(Colour::Red)].standout = true;
  if (!capabilityText("dim").empty()) {
    styles_[static_cast<std::size_t>(Colour::DarkGrey)].dim = true;
  }
}

void CursesTerminal::setUpOutput() {
  resetAttributes_ = capabilityText("sgr0");
  bold_ = capabilityText("bold");
  standout_ = capabilityText("smso");
  if (standout_.empty()) standout_ = capabilityText("rev");
  dim_ = capabilityText("dim");
  hideCursor_ = capabilityText("civis");
  showCursor_ = capabilityText("cnorm");
  cursorAddress_ = capabilityText("cup");
  cursorLeft_ = capabilityText("cub1");  // Backspace at a prompt: one byte back
  clearScreen_ = capabilityText("clear");
  scrollRegion_ = capabilityText("csr");
  scrollUp_ = capabilityText("ind");
  backgroundErases_ = tigetflag("bce") > 0;
  lastColumnSafe_ = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
  gLeaveBytes = resetAttributes_ + showCursor_ + moveText(0, 0);
  out_.reserve(16384);
}

// A character in the terminal's own encoding (the locale's), '?' when it has none.
std::string CursesTerminal::encodeInLocale(char32_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  if (length == static_cast<std::size_t>(-1)) return "?";
  return std::string(bytes, length);
}

// A glyph the terminal would not draw in exactly one cell would shift the rest of the row.
void CursesTerminal::setUpGlyphs() {
  for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
    const char32_t glyph = kCp437Glyphs[byte];
    const char32_t shown = wcwidth(static_cast<wchar_t>(glyph)) == 1 ? glyph : U'?';
    glyphs_[byte] = encodeInLocale(shown);
  }
}

// ---- Drawing. The terminal keeps the picture it last drew and writes only the cells that
// differ from it, with the fewest attribute changes, in one write: a key that changes one
// cell costs that cell and, at most, a cursor move.

void CursesTerminal::show(const ScreenBuffer& screen, const CursorView& cursor) {
  picture_ = screen;
  cursor_ = cursor;
  hasPicture_ = true;
  redraw();
}

void CursesTerminal::redraw() {
  if (windowTooSmall()) {
    if (!noticeShown_) {
      clearWindow();
      drawTooSmallNotice();
      noticeShown_ = true;
      drawnValid_ = false;
    }
  } else {
    if (!drawnValid_) forgetDrawn();
    if (hasPicture_) {
      followCursor(viewTop());
      drawChangedCells();
    }
  }
  placeCursor();
  flush();
}

void CursesTerminal::flush() {
  writeAll(out_);
  out_.clear();
}

// The whole window blank, light grey on black.
void CursesTerminal::clearWindow() {
  setStyle(7);
  out_ += clearScreen_;
  cursorKnown_ = false;
}

// After a resize or the notice: the window starts blank, as the drawn copy says (cells the
// terminal may have cleared to another background are drawn again).
void CursesTerminal::forgetDrawn() {
  clearWindow();
  const bool clearedBlack = !clearScreen_.empty() && (backgroundErases_ || background_.empty());
  drawn_.fill(clearedBlack ? kBlank : kUnknown);
  drawnValid_ = true;
  noticeShown_ = false;
  viewTop_ = viewTop();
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

// The view moving down scrolls the window, so only the rows that come into view are drawn.
void CursesTerminal::followCursor(int top) {
  const int rows = std::min(LINES, kMaxRows);
  const int by = top - viewTop_;
  viewTop_ = top;
  if (by <= 0 || by >= rows || scrollUp_.empty()) return;
  setStyle(7);
  if (!scrollRegion_.empty()) {
    out_ += withoutPadding(tiparm(scrollRegion_.c_str(), 0, LINES - 1));
    cursorKnown_ = false;  // setting the region moves the cursor on many terminals
  }
  moveTo(LINES - 1, 0);
  for (int i = 0; i < by; ++i) out_ += scrollUp_;
  cursorKnown_ = false;
  const auto rowStart = [&](int row) { return drawn_.begin() + row * kColumns; };
  std::copy(rowStart(by), rowStart(rows), rowStart(0));
  std::fill(rowStart(rows - by), rowStart(rows), backgroundErases_ ? kBlank : kUnknown);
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
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = visibleCell(row, column);
      if (cell == drawnRow[column - 1]) continue;
      drawnRow[column - 1] = cell;
      // The last cell of the window would scroll a terminal that wraps at once.
      if (row == LINES && column == kColumns && !lastColumnSafe_) continue;
      moveTo(row - 1, column - 1);
      drawCell(cell);
    }
  }
}

void CursesTerminal::drawCell(Cell cell) {
  setStyle(cell.colour & 0x0F);
  out_ += glyphs_[cell.ch];  // a control byte too is drawn as its glyph, never sent raw
  advanceCursor();
}

void CursesTerminal::advanceCursor() {
  if (++cursorColumn_ >= COLS) cursorKnown_ = false;  // at the margin: where next is unsure
}

// A few cells just ahead of the cursor are cheaper to draw again (as they are) than to
// address past; one back is one byte.
void CursesTerminal::moveTo(int row, int column) {
  constexpr int kMostRedrawn = 4;
  const bool sameRow = cursorKnown_ && row == cursorRow_;
  const int ahead = column - cursorColumn_;
  if (sameRow && ahead == 0) return;
  if (sameRow && ahead > 0 && ahead <= kMostRedrawn && row < kMaxRows) {
    const Cell* drawnRow = &drawn_[static_cast<std::size_t>(row * kColumns)];
    while (cursorColumn_ < column) drawCell(drawnRow[cursorColumn_]);
    return;
  }
  out_ += sameRow && ahead == -1 && !cursorLeft_.empty() ? cursorLeft_ : moveText(row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
  cursorKnown_ = true;
}

// The ANSI cursor address, which nearly every terminal has, is written without terminfo's
// interpreter (its printf is most of a small picture's cost).
std::string CursesTerminal::moveText(int row, int column) const {
  if (cursorAddress_ != "\x1b[%i%p1%d;%p2%dH") {
    return withoutPadding(tiparm(cursorAddress_.c_str(), row, column));
  }
  std::string text = "\x1b[";
  char digits[12];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, row + 1).ptr);
  text += ';';
  text.append(digits, std::to_chars(digits, digits + sizeof digits, column + 1).ptr);
  text += 'H';
  return text;
}

// Attributes can only be switched off all at once (sgr0), which also resets the colours.
void CursesTerminal::setStyle(int colour) {
  const Style& wanted = styles_[static_cast<std::size_t>(colour)];
  const Style* current = penKnown_ ? &styles_[static_cast<std::size_t>(pen_)] : nullptr;
  if (current == &wanted) return;
  const bool reset = current == nullptr || (current->bold && !wanted.bold) ||
                     (current->standout && !wanted.standout) || (current->dim && !wanted.dim);
  if (reset) {
    out_ += resetAttributes_;
    out_ += background_;
  }
  if (wanted.bold && (reset || !current->bold)) out_ += bold_;
  if (wanted.standout && (reset || !current->standout)) out_ += standout_;
  if (wanted.dim && (reset || !current->dim)) out_ += dim_;
  if (reset || current->colour != wanted.colour) out_ += wanted.colour;
  pen_ = colour;
  penKnown_ = true;
}

void CursesTerminal::drawTooSmallNotice() {
  const auto wrapped = wrapWords(tooSmallText(), static_cast<std::size_t>(std::max(COLS, 1)));
  const int shown = std::min(static_cast<int>(wrapped.size()), LINES);
  for (int row = 0; row < shown; ++row) {
    moveTo(row, 0);
    for (const wchar_t character : wrapped[static_cast<std::size_t>(row)]) {
      out_ += encodeInLocale(static_cast<char32_t>(character));
    }
    cursorKnown_ = false;
  }
}

void CursesTerminal::placeCursor() {
  const int row = cursor_.row - viewTop_ + 1;
  const bool visible = cursor_.visible && hasPicture_ && !windowTooSmall() && row >= 1 &&
                       row <= std::min(picture_.rows, LINES);
  // A hidden cursor stays wherever the update left it: no bytes spent parking it.
  if (visible) moveTo(row - 1, cursor_.column - 1);
  setCursorVisible(visible);
}

void CursesTerminal::setCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (wanted == cursorVisibility_) return;
  out_ += visible ? showCursor_ : hideCursor_;
  cursorVisibility_ = wanted;
}

// ---- Keys.

// Keys are read here, not through curses: all the bytes waiting in one read, parsed at once.
KeyEvent CursesTerminal::readKey(bool wait) {
  for (;;) {
    throwIfEnded();
    followWindowSize();
    if (const auto key = takeQueuedKey()) return *key;
    const bool pending = keys_->pending();
    const int timeout = pending ? escDelayMs_ : wait ? -1 : 0;
    if (waitForInput(timeout)) {
      readInput();
    } else if (pending) {
      keys_->flush(parsed_);  // nothing more came: a lone Esc, a byte on its own
    } else if (!wait) {
      return {};
    }
  }
}

void CursesTerminal::readInput() {
  char bytes[4096];
  const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) endAsHangUp();
  keys_->feed(std::string_view(bytes, static_cast<std::size_t>(got)), parsed_);
}

// The terminal has gone away: end as a hang-up would.
void CursesTerminal::endAsHangUp() {
  endAs(SIGHUP);
  throw ProgramEnded{};
}

// While the window is too small the player cannot see what a key would do: keys are
// dropped, and Ctrl+C ends the game at once rather than break into a line behind the notice.
std::optional<KeyEvent> CursesTerminal::takeQueuedKey() {
  while (nextParsed_ < parsed_.size()) {
    const KeyEvent key = parsed_[nextParsed_++];
    if (nextParsed_ == parsed_.size()) {
      parsed_.clear();
      nextParsed_ = 0;
    }
    if (!windowTooSmall()) return key;
    if (key.kind == KeyKind::Break) throw ProgramEnded{};
  }
  return std::nullopt;
}

void CursesTerminal::followWindowSize() {
  if (!takeWindowChange()) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  invalidateDrawn();
  redraw();
}

// Sleeps until a key, a signal or a window change arrives, or the time (ms, -1 for ever)
// is up: the waiting game uses no CPU. True when bytes are there to read.
bool CursesTerminal::waitForInput(int timeout) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeout);
  if (ready < 0) {
    if (errno == EINTR) return false;
    throw std::system_error(errno, std::generic_category(), "poll");
  }
  if ((watched[1].revents & POLLIN) != 0) drainWakeUps();
  const short input = watched[0].revents;
  if ((input & POLLIN) != 0) return true;
  if ((input & (POLLHUP | POLLERR | POLLNVAL)) != 0) endAsHangUp();
  return false;
}

void CursesTerminal::discardTypeahead() {
  tcflush(STDIN_FILENO, TCIFLUSH);
  parsed_.clear();
  nextParsed_ = 0;
  keys_->reset();
}

void CursesTerminal::sleep(std::chrono::microseconds duration) {
  std::this_thread::sleep_for(duration);
  throwIfEnded();
}

}  // namespace tv
