#pragma once
// The console's picture as the bytes that show it on a terminal described by a
// TerminalDescription: only the cells that changed since the last picture, with the fewest
// attribute changes and cursor moves. It does no I/O of its own: the caller writes the bytes.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "console/terminal/terminal_description.h"

namespace tv {

class ScreenWriter {
 public:
  // The smallest window the game's picture is shown in; a smaller one shows the notice.
  static constexpr int kMinColumns = 80;
  static constexpr int kMinRows = 24;

  // `tooSmallNotice` is CP437 text, word-wrapped to the window when it is too small.
  ScreenWriter(TerminalDescription description, std::string tooSmallNotice, int rows, int columns);

  // The bytes that bring the window from what was drawn to this picture (kept for redraws).
  std::string draw(const ScreenBuffer& screen, const CursorView& cursor);
  // The window has a new size (or its contents are unknown, after a stop and continue):
  // what was drawn is forgotten, and the bytes show the last picture afresh.
  std::string resize(int rows, int columns);

  // The cursor shown at the focus at every wait, not only while a line is typed (for players
  // who follow it with their eyes).
  void keepCursorVisible(bool keep) { cursorAlwaysVisible_ = keep; }

  bool windowTooSmall() const;
  int rows() const { return rows_; }
  const TerminalDescription& description() const { return description_; }

 private:
  void redraw();
  void clearWindow();
  void forgetDrawn();
  int viewTop() const;
  int shownRows() const;
  void followCursor(int top);
  int pictureRow(int windowRow) const;
  Cell visibleCell(int row, int column) const;
  bool rowUnchanged(int row) const;
  void drawChangedCells();
  void drawCell(Cell cell);
  void drawTooSmallNotice();
  void placeCursor();
  void setCursorVisible(bool visible);
  void moveTo(int row, int column);
  void appendCursorAddress(int row, int column);
  void advanceCursor();
  void setStyle(int colour);

  static constexpr Cell kBlank{' ', 7};
  static constexpr Cell kUnknown{0, 0xFF};  // a cell whose look the terminal decided

  TerminalDescription description_;
  std::string tooSmallNotice_;
  int rows_;
  int columns_;

  ScreenBuffer picture_;
  CursorView cursor_;
  bool hasPicture_ = false;
  std::array<Cell, kColumns * kMaxRows> drawn_{};  // what the window's rows show now
  bool drawnValid_ = false;
  bool noticeShown_ = false;
  int viewTop_ = 1;  // the picture's row at the window's top

  // The terminal as the last output left it.
  std::string out_;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool cursorKnown_ = false;
  int pen_ = 7;
  bool penKnown_ = false;
  int cursorVisibility_ = -1;
  bool cursorAlwaysVisible_ = false;
};

// The notice's lines at a width: a greedy word wrap, a word longer than the width cut.
std::vector<std::string> wrapWords(const std::string& text, std::size_t width);

// The bytes that take the screen for the game (alternate screen, keypad, a hidden cursor;
// the first picture clears the window), and those that give it back as it was (plain attributes,
// the cursor shown, keypad off, the normal screen). Without an alternate screen, a window of
// `windowRows` rows has its cursor put on the bottom row, below the game's last picture.
std::string takeScreenBytes(const TerminalDescription& description);
std::string giveBackScreenBytes(const TerminalDescription& description, int windowRows = 0);

}  // namespace tv
