#include "console/terminal/screen_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace tv {

std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
  std::vector<std::string> wrapped(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    for (;;) {
      std::string& line = wrapped.back();
      const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed <= width) {
        line += (line.empty() ? "" : " ") + word;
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

ScreenWriter::ScreenWriter(TerminalDescription description, std::string tooSmallNotice, int rows,
                           int columns)
    : description_(std::move(description)),
      tooSmallNotice_(std::move(tooSmallNotice)),
      rows_(rows),
      columns_(columns) {
  out_.reserve(16384);
}

bool ScreenWriter::windowTooSmall() const { return columns_ < kMinColumns || rows_ < kMinRows; }

// ---- Drawing. The writer keeps the picture it last drew and writes only the cells that
// differ from it, with the fewest attribute changes: a key that changes one cell costs that
// cell and, at most, a cursor move.

std::string ScreenWriter::draw(const ScreenBuffer& screen, const CursorView& cursor) {
  picture_ = screen;
  cursor_ = cursor;
  hasPicture_ = true;
  redraw();
  return std::exchange(out_, {});
}

std::string ScreenWriter::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  drawnValid_ = false;
  noticeShown_ = false;
  redraw();
  return std::exchange(out_, {});
}

void ScreenWriter::redraw() {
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
}

// The whole window blank, light grey on black.
void ScreenWriter::clearWindow() {
  setStyle(7);
  out_ += description_.clearScreen;
  cursorKnown_ = false;
}

// After a resize or the notice: the window starts blank, as the drawn copy says (cells the
// terminal may have cleared to another background are drawn again).
void ScreenWriter::forgetDrawn() {
  clearWindow();
  const bool clearedBlack = !description_.clearScreen.empty() &&
                            (description_.backgroundErases || description_.background.empty());
  drawn_.fill(clearedBlack ? kBlank : kUnknown);
  drawnValid_ = true;
  noticeShown_ = false;
  viewTop_ = viewTop();
}

int ScreenWriter::shownRows() const { return std::min(rows_, kMaxRows); }

// A window shorter than the picture shows its top rows until the cursor goes below them,
// then the rows that end with the cursor's row, so that what the player types is in view.
int ScreenWriter::viewTop() const {
  const int shown = shownRows();
  if (picture_.rows <= shown) return 1;
  return std::max(1, std::min(cursor_.row, picture_.rows) - shown + 1);
}

// The view moving down scrolls the window, so only the rows that come into view are drawn.
void ScreenWriter::followCursor(int top) {
  const int rows = shownRows();
  const int by = top - viewTop_;
  viewTop_ = top;
  if (by <= 0 || by >= rows || description_.scrollUp.empty()) return;
  setStyle(7);
  if (description_.scrollRegion) {
    out_ += description_.scrollRegion(0, rows_ - 1);
    cursorKnown_ = false;  // setting the region moves the cursor on many terminals
  }
  moveTo(rows_ - 1, 0);
  for (int i = 0; i < by; ++i) out_ += description_.scrollUp;
  cursorKnown_ = false;
  const auto rowStart = [&](int row) { return drawn_.begin() + row * kColumns; };
  std::copy(rowStart(by), rowStart(rows), rowStart(0));
  std::fill(rowStart(rows - by), rowStart(rows), description_.backgroundErases ? kBlank : kUnknown);
}

// The picture's row that a row of the window shows.
int ScreenWriter::pictureRow(int windowRow) const { return windowRow + viewTop_ - 1; }

// What a cell of the window shows of the picture: rows below the line mode are blank.
Cell ScreenWriter::visibleCell(int row, int column) const {
  const int shown = pictureRow(row);
  return shown <= picture_.rows ? picture_.at(shown, column) : kBlank;
}

bool ScreenWriter::rowUnchanged(int row) const {
  const Cell* drawnRow = &drawn_[static_cast<std::size_t>((row - 1) * kColumns)];
  const int shown = pictureRow(row);
  if (shown > picture_.rows) {
    return std::all_of(drawnRow, drawnRow + kColumns, [](Cell cell) { return cell == kBlank; });
  }
  return std::memcmp(drawnRow, &picture_.at(shown, 1), kColumns * sizeof(Cell)) == 0;
}

void ScreenWriter::drawChangedCells() {
  static_assert(sizeof(Cell) == 2, "rows are compared as bytes");
  const int rows = shownRows();
  for (int row = 1; row <= rows; ++row) {
    if (rowUnchanged(row)) continue;
    Cell* drawnRow = &drawn_[static_cast<std::size_t>((row - 1) * kColumns)];
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = visibleCell(row, column);
      if (cell == drawnRow[column - 1]) continue;
      drawnRow[column - 1] = cell;
      // The last cell of the window would scroll a terminal that wraps at once.
      if (row == rows_ && column == columns_ && !description_.lastColumnSafe) continue;
      moveTo(row - 1, column - 1);
      drawCell(cell);
    }
  }
}

void ScreenWriter::drawCell(Cell cell) {
  setStyle(cell.colour & 0x0F);
  out_ += description_.glyphs[cell.ch];  // a control byte too is drawn as its glyph
  advanceCursor();
}

void ScreenWriter::advanceCursor() {
  if (++cursorColumn_ >= columns_) cursorKnown_ = false;  // at the margin: next is unsure
}

// A few cells just ahead of the cursor are cheaper to draw again (as they are) than to
// address past; one back is one byte.
void ScreenWriter::moveTo(int row, int column) {
  constexpr int kMostRedrawn = 4;
  const bool sameRow = cursorKnown_ && row == cursorRow_;
  const int ahead = column - cursorColumn_;
  if (sameRow && ahead == 0) return;
  if (sameRow && ahead > 0 && ahead <= kMostRedrawn && row < kMaxRows) {
    const Cell* drawnRow = &drawn_[static_cast<std::size_t>(row * kColumns)];
    while (cursorColumn_ < column) drawCell(drawnRow[cursorColumn_]);
    return;
  }
  if (sameRow && ahead == -1 && !description_.cursorLeft.empty()) {
    out_ += description_.cursorLeft;
  } else {
    appendCursorAddress(row, column);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  cursorKnown_ = true;
}

// The ANSI cursor address, which nearly every terminal has, is written without an
// interpreter (terminfo's printf would be most of a small picture's cost).
void ScreenWriter::appendCursorAddress(int row, int column) {
  if (description_.cursorAddress) {
    out_ += description_.cursorAddress(row, column);
  } else {
    appendAnsiCursorAddress(out_, row, column);
  }
}

// Attributes can only be switched off all at once (sgr0), which also resets the colours.
void ScreenWriter::setStyle(int colour) {
  const auto& styles = description_.styles;
  const TextStyle& wanted = styles[static_cast<std::size_t>(colour)];
  const TextStyle* current = penKnown_ ? &styles[static_cast<std::size_t>(pen_)] : nullptr;
  if (current == &wanted) return;
  const bool reset = current == nullptr || (current->bold && !wanted.bold) ||
                     (current->standout && !wanted.standout) || (current->dim && !wanted.dim);
  if (reset) {
    out_ += description_.resetAttributes;
    out_ += description_.background;
  }
  if (wanted.bold && (reset || !current->bold)) out_ += description_.bold;
  if (wanted.standout && (reset || !current->standout)) out_ += description_.standout;
  if (wanted.dim && (reset || !current->dim)) out_ += description_.dim;
  if (reset || current->colour != wanted.colour) out_ += wanted.colour;
  pen_ = colour;
  penKnown_ = true;
}

void ScreenWriter::drawTooSmallNotice() {
  const auto wrapped = wrapWords(tooSmallNotice_, static_cast<std::size_t>(std::max(columns_, 1)));
  const int shown = std::min(static_cast<int>(wrapped.size()), rows_);
  for (int row = 0; row < shown; ++row) {
    moveTo(row, 0);
    for (const char byte : wrapped[static_cast<std::size_t>(row)]) {
      out_ += description_.glyphs[static_cast<std::uint8_t>(byte)];
    }
    cursorKnown_ = false;
  }
}

// Shown or hidden, the cursor ends at the focus, where screen readers and braille displays
// look for what the player attends to.
void ScreenWriter::placeCursor() {
  const int row = cursor_.row - viewTop_ + 1;
  const bool inView =
      hasPicture_ && !windowTooSmall() && row >= 1 && row <= std::min(picture_.rows, rows_);
  if (inView) moveTo(row - 1, cursor_.column - 1);
  setCursorVisible(inView && (cursor_.visible || cursorAlwaysVisible_));
}

void ScreenWriter::setCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (wanted == cursorVisibility_) return;
  out_ += visible ? description_.showCursor : description_.hideCursor;
  cursorVisibility_ = wanted;
}

// ---- Taking the screen and giving it back.

std::string takeScreenBytes(const TerminalDescription& description) {
  return description.enterScreen + description.keypadOn + description.hideCursor;
}

std::string giveBackScreenBytes(const TerminalDescription& description, int windowRows) {
  std::string bytes = description.resetAttributes + description.showCursor;
  // Without an alternate screen the game's last picture stays: the shell goes on below it.
  if (description.leaveScreen.empty() && windowRows > 0) {
    if (description.cursorAddress) {
      bytes += description.cursorAddress(windowRows - 1, 0);
    } else {
      appendAnsiCursorAddress(bytes, windowRows - 1, 0);
    }
  }
  return bytes + description.keypadOff + description.leaveScreen;
}

}  // namespace tv
