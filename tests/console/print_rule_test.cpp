/*
 * Pins where Console puts a printed item on its 80-column rows. An item that does not fit in the
 * cells left on its row moves to the start of the next one, text longer than a row is then split
 * at 80, and going below the last row scrolls the picture up. Tests set the cursor with locate,
 * print, then read the screen back through rowText or cellsText and compare the cursor. PrintRule
 * works in 50-row mode, away from the bottom edge, while LastRow starts on the bottom row in both
 * modes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "support/screen_test.h"

namespace tv {
namespace {

using testing::cellsText;
using testing::rowText;

// One print and its outcome: the start position, item and line end go in, the rows and the cursor
// are compared afterwards. Rows expected to be "" are listed as well, to show that nothing was
// left behind or spilled over.
struct Placement {
  const char* what;
  int row;
  int column;
  std::string item;
  LineEnd end;
  std::vector<std::pair<int, std::string>> rows;  // rows as they must read afterwards
  int cursorRow;
  // May be 81: after an item that ends in column 80 without a line end, the cursor rests past the
  // edge and the row does not change yet.
  int cursorColumn;
};

// The parentheses matter: with braces, std::string would take the two values as a list of
// characters. A negative count would turn into a huge size and throw.
std::string repeat(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

class PrintRule : public ::testing::Test {
 protected:
  PrintRule() : console(terminal) {
    console.setLineMode(LineMode::Rows50);
    console.clearScreen();
  }
  // Declared before console, because members are built in this order and Console is constructed
  // from it.
  ScriptedTerminal terminal;
  Console console;
};

// The room left is 80 - column + 1. From column 15 that is 66 cells, so 79 dashes move down and
// end at column 80; from column 9 it is 72, so 72 characters just fit. A line end after a full row
// moves down one row, not two.
TEST_F(PrintRule, TextPlacement) {
  const std::string question(64, 'k');
  const std::vector<Placement> cases = {
      {"separator that does not fit moves down",
       16,
       15,
       repeat('-', 79),
       LineEnd::No,
       {{16, ""}, {17, repeat('-', 79)}, {18, ""}},
       17,
       80},
      {"question that does not fit moves down",
       11,
       30,
       question,
       LineEnd::No,
       {{11, ""}, {12, question}},
       12,
       65},
      {"line that exactly fills its row",
       1,
       9,
       repeat('x', 72),
       LineEnd::Yes,
       {{1, repeat(' ', 8) + repeat('x', 72)}, {2, ""}},
       2,
       1},
      {"full row from column 1 with line end",
       3,
       1,
       repeat('x', 80),
       LineEnd::Yes,
       {{3, repeat('x', 80)}, {4, ""}},
       4,
       1},
      {"item that fits stays on its row",
       5,
       71,
       repeat('y', 10),
       LineEnd::No,
       {{5, repeat(' ', 70) + repeat('y', 10)}, {6, ""}},
       5,
       81},
      {"long text from column 1 continues on the next row",
       7,
       1,
       repeat('z', 100),
       LineEnd::No,
       {{7, repeat('z', 80)}, {8, repeat('z', 20)}, {9, ""}},
       8,
       21},
      {"long text elsewhere moves down first",
       7,
       5,
       repeat('z', 100),
       LineEnd::Yes,
       {{7, ""}, {8, repeat('z', 80)}, {9, repeat('z', 20)}, {10, ""}},
       10,
       1},
      {"empty text with line end", 20, 40, "", LineEnd::Yes, {{20, ""}, {21, ""}}, 21, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty screen, since several use the same rows and expect some of them
    // blank.
    console.clearScreen();
    console.locate(c.row, c.column);
    console.printText(c.item, c.end);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(rowText(console, row), text) << "row " << row;
    EXPECT_EQ(console.row(), c.cursorRow);
    EXPECT_EQ(console.column(), c.cursorColumn);
  }
}

// The 80 characters leave the cursor at column 81 of row 1, with no room for even one cell, so
// "bc" goes to row 2 and its line end to row 3.
TEST_F(PrintRule, ItemAfterAFullRowStartsTheNextRow) {
  console.locate(1, 1);
  console.printText(repeat('a', 80));
  console.printText("bc", LineEnd::Yes);
  EXPECT_EQ(rowText(console, 2), "bc");
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(PrintRule, NumberCountsItsTrailingSpace) {
  struct NumberCase {
    int column;
    int row;  // where " 1900 " must land
    int landColumn;
    int cursorRow;
    int cursorColumn;
  };
  const NumberCase cases[] = {
      {75, 5, 75, 5, 81},  // " 1900 " is six cells: exactly the room left
      {76, 6, 1, 6, 7},    // five cells of room: the whole item moves down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    console.clearScreen();
    console.locate(5, 1);
    console.printText(repeat('#', 80));  // the trailing space must overwrite what is there
    console.locate(6, 1);
    // Gives the second case something to overwrite too: its trailing space lands on column 6 of
    // row 6, which holds a '#'.
    console.printText(repeat('#', 10));
    console.locate(5, c.column);
    console.printNumber(1900.0f);
    EXPECT_EQ(cellsText(console, c.row, c.landColumn, 6), " 1900 ");
    EXPECT_EQ(console.row(), c.cursorRow);
    EXPECT_EQ(console.column(), c.cursorColumn);
  }
}

// A minus sign takes the place of the leading blank, so "-250.5" follows "Raha:" directly. Its
// trailing space is column 14, the blank before 1D+16 is column 15, and the last digit is column
// 20, where the colour is checked again.
TEST_F(PrintRule, ItemsFollowEachOtherWithoutLineEnd) {
  console.setColour(Colour::Red);
  console.locate(2, 3);
  console.printText("Raha:");
  console.printNumber(-250.5f);
  console.printNumber(1.0E16, LineEnd::Yes);
  EXPECT_EQ(rowText(console, 2), "  Raha:-250.5  1D+16");
  EXPECT_EQ(testing::colourAt(console, 2, 3), 4);
  EXPECT_EQ(testing::colourAt(console, 2, 20), 4);
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 1);
}

class LastRow : public ::testing::TestWithParam<LineMode> {
 protected:
  LastRow() : console(terminal) {
    // arrive in the mode by a switch
    console.setLineMode(GetParam() == LineMode::Rows25 ? LineMode::Rows50 : LineMode::Rows25);
    console.setLineMode(GetParam());
    console.clearScreen();
    console.locate(1, 1);
    console.printText("first");
    console.locate(2, 1);
    console.printText("second");
    // Leaves the cursor on the bottom row, so that the next move down has to scroll.
    console.locate(rows(), 1);
  }
  int rows() const { return rowsOf(GetParam()); }
  ScriptedTerminal terminal;
  Console console;
};

TEST_P(LastRow, LineEndScrollsUp) {
  console.printText("last", LineEnd::Yes);
  EXPECT_EQ(console.lineMode(), GetParam());
  EXPECT_EQ(rowText(console, 1), "second");
  EXPECT_EQ(rowText(console, rows() - 1), "last");
  EXPECT_EQ(rowText(console, rows()), "");
  EXPECT_EQ(console.row(), rows());
  EXPECT_EQ(console.column(), 1);
}

// Filling the row and ending the line must cost one scroll together. A second scroll would push
// "second" off row 1 and the x's up to rows() - 2.
TEST_P(LastRow, FullLastRowScrollsOnceOnLineEnd) {
  console.printText(repeat('x', 80), LineEnd::Yes);
  EXPECT_EQ(rowText(console, 1), "second");
  EXPECT_EQ(rowText(console, rows() - 1), repeat('x', 80));
  EXPECT_EQ(rowText(console, rows()), "");
}

// After "abc" 77 cells are left, so the 79 y's scroll once and end at column 79. The "zz" then
// needs two cells where one is left and scrolls again, which puts "abc" two rows above the bottom.
TEST_P(LastRow, WrapOnTheLastRowScrolls) {
  console.printText("abc");
  console.printText(repeat('y', 79));  // does not fit after "abc": moves down, scrolling
  EXPECT_EQ(rowText(console, rows() - 1), "abc");
  EXPECT_EQ(rowText(console, rows()), repeat('y', 79));
  console.printText("zz");  // one cell left: moves down again
  EXPECT_EQ(rowText(console, rows() - 2), "abc");
  EXPECT_EQ(rowText(console, rows()), "zz");
  EXPECT_EQ(rowText(console, 1), std::string());  // "first" and "second" scrolled away
}

INSTANTIATE_TEST_SUITE_P(BothModes, LastRow, ::testing::Values(LineMode::Rows25, LineMode::Rows50));

}  // namespace
}  // namespace tv
