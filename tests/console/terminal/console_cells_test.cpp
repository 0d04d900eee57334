/*
 * Checks how a picture of CP437 bytes and colours becomes rows of a Windows console buffer.
 * consoleCellOf translates one cell; ConsoleFrame remembers what it last showed, so draw returns
 * just the runs of rows that differ. Since that memory carries over from call to call, the order
 * of the draws within a test matters, and resize resets it. Picture rows and columns count from 1,
 * frame rows and columns from 0.
 */
#include "console/terminal/console_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text/cp437.h"

namespace tv {
namespace {

using Runs = std::vector<RowRun>;

// The row's first `width` characters, less the blanks at their end.
std::u16string rowText(const ConsoleFrame& frame, int row, int width = kColumns) {
  // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
  // empty string.
  std::u16string text;
  for (int column = 0; column < width; ++column) text += frame.row(row)[column].character;
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

// Marks each row with its own character in column 1: row 1 is 'A', row 25 is 'Y'. A test can then
// tell which picture row a buffer row shows.
ScreenBuffer pictureWithRows(int rows) {
  ScreenBuffer screen;
  screen.rows = rows;
  for (int row = 1; row <= rows; ++row) screen.at(row, 1).ch = static_cast<std::uint8_t>('@' + row);
  return screen;
}

TEST(ConsoleCells, AGlyphIsItsUtf16CharacterAndAColourItsAttributeOnBlack) {
  struct Case {
    Cell cell;
    ConsoleCell console;
  };
  const std::vector<Case> cases = {
      {{'A', 7}, {u'A', 7}},         {{0x84, 14}, {u'\u00E4', 14}},  // ä, yellow
      {{0x99, 15}, {u'\u00D6', 15}},                                 // Ö, white
      {{0xDB, 4}, {u'\u2588', 4}},                                   // the full block, red
      {{0xC9, 1}, {u'\u2554', 1}},    // a double frame's corner, blue
      {{0x01, 10}, {u'\u263A', 10}},  // a control byte is drawn as its glyph
      {{0x00, 0}, {u' ', 0}},        {{0xFF, 8}, {u'\u00A0', 8}},
      {{'x', 0x9C}, {u'x', 0x0C}},  // only the foreground's 16 colours
  };
  // The cast makes a failure print the byte as a number instead of as a raw character.
  for (const Case& c : cases) EXPECT_EQ(consoleCellOf(c.cell), c.console) << int(c.cell.ch);
}

TEST(ConsoleCells, OnlyTheRowsThatChangedAreWrittenConsecutiveOnesTogether) {
  ConsoleFrame frame;
  frame.resize(25);
  ScreenBuffer screen;
  EXPECT_EQ(frame.draw(screen, 1), Runs{}) << "a blank picture on a blank buffer";
  screen.at(3, 1).ch = 'a';
  screen.at(4, 80).colour = 12;
  screen.at(9, 40).ch = 0x84;
  // A run is a first row and a count. Picture rows 3 and 4 are buffer rows 2 and 3, hence {2, 2},
  // and row 9 is {8, 1}. In row 4 just a colour differs, which is enough.
  EXPECT_EQ(frame.draw(screen, 1), (Runs{{2, 2}, {8, 1}}));
  EXPECT_EQ(frame.row(8)[39], (ConsoleCell{u'\u00E4', 7}));
  EXPECT_EQ(frame.draw(screen, 1), Runs{}) << "the same picture again";
  frame.resize(25);
  // The frame counts as blank again after a resize, so the rows with content are reported and the
  // blank ones are not.
  EXPECT_EQ(frame.draw(screen, 1), (Runs{{2, 2}, {8, 1}})) << "a resize forgets what was shown";
}

TEST(ConsoleCells, RowsBelowThePictureAreBlankAndABufferShorterThanItFollowsTheCursor) {
  ConsoleFrame frame;
  frame.resize(50);
  EXPECT_EQ(frame.draw(pictureWithRows(50), 50), (Runs{{0, 50}}));
  // Rows 1 to 25 carry the same letters as before, so just the 25 rows below them are written, as
  // blanks.
  EXPECT_EQ(frame.draw(pictureWithRows(25), 1), (Runs{{25, 25}})) << "back to 25 rows";
  EXPECT_EQ(rowText(frame, 25), u"");

  frame.resize(24);  // a window of 24 rows and a picture of 25
  frame.draw(pictureWithRows(25), 3);
  EXPECT_EQ(rowText(frame, 0, 1), u"A");
  EXPECT_EQ(frame.bufferRowOf(3), 2);
  // With the cursor on row 25 the 24-row view moves down by one and shows picture rows 2 to 25.
  // Every buffer row then has a new letter, so all 24 are written.
  EXPECT_EQ(frame.draw(pictureWithRows(25), 25), (Runs{{0, 24}}));
  EXPECT_EQ(rowText(frame, 0, 1), u"B");
  EXPECT_EQ(rowText(frame, 23, 1), u"Y");
  EXPECT_EQ(frame.bufferRowOf(25), 23);
  EXPECT_EQ(frame.bufferRowOf(1), -1) << "the top row is out of view";
}

TEST(ConsoleCells, TheNoticeIsWrappedToTheWindowAndThePictureComesBackWhole) {
  ConsoleFrame frame;
  frame.resize(25);
  const ScreenBuffer picture = pictureWithRows(25);
  frame.draw(picture, 1);
  const std::string notice =
      "Ikkuna on liian pieni: tarvitaan v\x84hint\x84\x84n 80 x 24 merkki\x84.";
  frame.drawNotice(notice, 30);
  EXPECT_EQ(rowText(frame, 0, 30), u"Ikkuna on liian pieni:");
  EXPECT_EQ(rowText(frame, 1, 30), u"tarvitaan v\u00E4hint\u00E4\u00E4n 80 x 24");
  EXPECT_EQ(rowText(frame, 2, 30), u"merkki\u00E4.");
  EXPECT_EQ(rowText(frame, 3), u"");
  EXPECT_EQ(rowText(frame, 0, 40), u"Ikkuna on liian pieni:") << "nothing past the window";
  // The notice replaced what the frame remembers, so an unchanged picture is written again in
  // full.
  EXPECT_EQ(frame.draw(picture, 1), (Runs{{0, 25}}));
  EXPECT_EQ(rowText(frame, 3, 1), u"D");
}

}  // namespace
}  // namespace tv
