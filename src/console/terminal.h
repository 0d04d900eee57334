#pragma once
// The seam between the console and whatever shows it: the real terminal (a tty) or a
// scripted one for tests.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace tv {

inline constexpr int kColumns = 80;
inline constexpr int kMaxRows = 50;

struct Cell {
  std::uint8_t ch = ' ';    // a CP437 byte
  std::uint8_t colour = 7;  // 0-15, the console's colour numbers
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The picture the terminal is asked to show: all 50 rows, of which the first `rows` are the
// console's current line mode.
struct ScreenBuffer {
  std::array<Cell, kColumns * kMaxRows> cells{};
  int rows = 25;

  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
  // Compared on every wait: as bytes (a cell has no padding), many times faster than cell by
  // cell.
  friend bool operator==(const ScreenBuffer& a, const ScreenBuffer& b) {
    static_assert(std::has_unique_object_representations_v<Cell>);
    return a.rows == b.rows && std::memcmp(a.cells.data(), b.cells.data(), sizeof a.cells) == 0;
  }
};

struct CursorView {
  int row = 1;
  int column = 1;
  bool visible = false;  // shown while a line is being typed
};

// Where the player's attention is at a wait, and in what words: the highlighted item, the
// form's row and its value, the question and what is typed so far, a message just shown. A
// terminal puts its cursor there (screen readers and braille displays follow it); the page
// reads the words out. The texts are CP437, blanks run together.
struct Focus {
  int row = 1;
  int column = 1;
  std::string words;       // what it says (on a line, the question)
  std::string typed;       // what is typed so far on a line
  std::string heading;     // a new screen's first line, unless the words begin with it
  bool newScreen = false;  // the screen was cleared since the last wait
  friend bool operator==(const Focus&, const Focus&) = default;
};

enum class KeyKind : std::uint8_t {
  None,      // nothing waiting (only from a read that does not wait)
  Char,      // an ordinary key: code is its CP437 byte (13 Enter, 27 Esc, 8 Backspace)
  Extended,  // an extended key: code is its scan letter ('H' up, 'P' down, ...)
  Break,     // Ctrl+C
};

struct KeyEvent {
  KeyKind kind = KeyKind::None;
  std::uint8_t code = 0;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Thrown to end the program from wherever it is: unwinds every screen back to main, which
// restores the terminal.
struct ProgramEnded {};

// The terminal has hung up (or the game was asked to end with SIGHUP or SIGTERM), reported
// at a wait for a key, where the game's state is whole: the running game can be kept before
// the program ends.
struct TerminalHungUp : ProgramEnded {};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the picture; called when the game is about to wait for the player. A hidden
  // cursor stands at the focus.
  virtual void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) = 0;
  // The next key; with wait false, KeyKind::None at once when none is waiting.
  virtual KeyEvent readKey(bool wait) = 0;
  // Drops keys typed ahead.
  virtual void discardTypeahead() = 0;
  // A real pause, for pacing.
  virtual void sleep(std::chrono::microseconds duration) = 0;
};

}  // namespace tv
