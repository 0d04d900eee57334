#pragma once
// The console's picture as the Windows console's own cells: each CP437 byte as its glyph in
// UTF-16, each of the game's colours (0-15, the console's own colour numbers) as the cell's
// attribute, light on black. The frame keeps what the console's screen buffer shows, so that
// only the rows that changed are written, and follows the cursor down a buffer shorter than
// the picture as a tty's window does. Plain data: it needs no console.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace tv {

struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attributes = 7;  // the foreground's colour number, on black
  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

ConsoleCell consoleCellOf(Cell cell);

// Rows of the screen buffer, counted from 0, that are written together.
struct RowRun {
  int first = 0;
  int count = 0;
  friend bool operator==(const RowRun&, const RowRun&) = default;
};

class ConsoleFrame {
 public:
  // The buffer has `bufferRows` rows (the frame covers the first of them, up to the
  // picture's most) and is blank: what the frame held is forgotten.
  void resize(int bufferRows);

  // The picture, shown from the buffer's top row, or, in a buffer shorter than it, the rows
  // that end with the cursor's once it is below them. The runs of rows that changed.
  std::vector<RowRun> draw(const ScreenBuffer& screen, int cursorRow);
  // The notice instead of the picture, word-wrapped to `columns` from the top row.
  std::vector<RowRun> drawNotice(std::string_view notice, int columns);

  int rows() const { return rows_; }
  // The row's kColumns cells.
  const ConsoleCell* row(int row) const {
    return &cells_[static_cast<std::size_t>(row * kColumns)];
  }
  // The buffer's row that shows the picture's row (from 1); outside [0, rows()) when none.
  int bufferRowOf(int pictureRow) const { return pictureRow - viewTop_; }

 private:
  std::vector<RowRun> takeChanges(const std::array<ConsoleCell, kColumns * kMaxRows>& next);

  std::array<ConsoleCell, kColumns * kMaxRows> cells_{};
  int rows_ = 0;
  int viewTop_ = 1;  // the picture's row at the buffer's top
};

}  // namespace tv
