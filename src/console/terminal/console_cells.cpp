#include "console/terminal/console_cells.h"

#include <algorithm>
#include <string>

#include "console/terminal/screen_writer.h"
#include "console/text/cp437.h"

namespace tv {

namespace {

using Cells = std::array<ConsoleCell, kColumns * kMaxRows>;

constexpr ConsoleCell kBlank{};

// A window shorter than the picture shows its top rows until the cursor goes below them,
// then the rows that end with the cursor's row, so that what the player types is in view.
int viewTopFor(int pictureRows, int shownRows, int cursorRow) {
  if (pictureRows <= shownRows || shownRows <= 0) return 1;
  return std::max(1, std::min(cursorRow, pictureRows) - shownRows + 1);
}

bool sameRow(const Cells& a, const Cells& b, int row) {
  const auto start = static_cast<std::size_t>(row * kColumns);
  return std::equal(a.begin() + static_cast<std::ptrdiff_t>(start),
                    a.begin() + static_cast<std::ptrdiff_t>(start + kColumns),
                    b.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace

// Every glyph of the code page is in the Basic Multilingual Plane: one UTF-16 unit.
ConsoleCell consoleCellOf(Cell cell) {
  return {static_cast<char16_t>(kCp437Glyphs[cell.ch]),
          static_cast<std::uint16_t>(cell.colour & 0x0F)};
}

void ConsoleFrame::resize(int bufferRows) {
  rows_ = std::clamp(bufferRows, 0, kMaxRows);
  cells_.fill(kBlank);
}

std::vector<RowRun> ConsoleFrame::draw(const ScreenBuffer& screen, int cursorRow) {
  viewTop_ = viewTopFor(screen.rows, rows_, cursorRow);
  Cells next;
  next.fill(kBlank);
  for (int row = 0; row < rows_; ++row) {
    const int shown = row + viewTop_;
    if (shown > screen.rows) break;  // rows below the picture's are blank
    for (int column = 0; column < kColumns; ++column) {
      next[static_cast<std::size_t>(row * kColumns + column)] =
          consoleCellOf(screen.at(shown, column + 1));
    }
  }
  return takeChanges(next);
}

std::vector<RowRun> ConsoleFrame::drawNotice(std::string_view notice, int columns) {
  const auto width = static_cast<std::size_t>(std::clamp(columns, 1, kColumns));
  const std::vector<std::string> lines = wrapWords(std::string(notice), width);
  Cells next;
  next.fill(kBlank);
  const int shown = std::min(static_cast<int>(lines.size()), rows_);
  for (int row = 0; row < shown; ++row) {
    const std::string& line = lines[static_cast<std::size_t>(row)];
    for (std::size_t column = 0; column < line.size(); ++column) {
      next[static_cast<std::size_t>(row * kColumns) + column] =
          consoleCellOf({static_cast<std::uint8_t>(line[column]), 7});
    }
  }
  viewTop_ = 1;
  return takeChanges(next);
}

// The rows that differ, consecutive ones in one run, and the frame holds the new cells.
std::vector<RowRun> ConsoleFrame::takeChanges(const Cells& next) {
  std::vector<RowRun> runs;
  for (int row = 0; row < rows_; ++row) {
    if (sameRow(cells_, next, row)) continue;
    if (!runs.empty() && runs.back().first + runs.back().count == row) {
      ++runs.back().count;
    } else {
      runs.push_back({row, 1});
    }
  }
  cells_ = next;
  return runs;
}

}  // namespace tv
