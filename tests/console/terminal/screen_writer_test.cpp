/*
 * Draws small pictures with a ScreenWriter and compares the exact bytes it returns. The writer
 * remembers what it last drew and where it left the cursor, so most tests first draw a blank
 * picture and then look at the cost of one change. The order of draws within a test therefore
 * matters, and a test that needs a known start makes a new writer. The rest covers windows smaller
 * than the picture and the bytes that take the screen and give it back.
 */
#include "console/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

constexpr int kWindowRows = 25;
constexpr std::uint8_t kHighlight = 4;  // red: the menus' highlight
// After a change the hidden cursor goes back to the focus, here the top left corner.
constexpr std::string_view kBackToFocus = "\x1b[1;1H";

// A writer that has drawn a blank picture: what it writes next is the change alone.
ScreenWriter writerAfterBlank(TerminalDescription description, int rows = kWindowRows) {
  ScreenWriter writer(std::move(description), "pieni", rows, kColumns);
  writer.draw(ScreenBuffer{}, CursorView{});
  return writer;
}

// Rows and columns count from 1. The cast matters where char is signed: '\x84' is negative there
// and must become the CP437 code 0x84.
ScreenBuffer withCells(std::initializer_list<std::tuple<int, int, char, std::uint8_t>> cells) {
  ScreenBuffer screen;
  for (const auto& [row, column, ch, colour] : cells) {
    screen.at(row, column) = Cell{static_cast<std::uint8_t>(ch), colour};
  }
  return screen;
}

struct Change {
  const char* what;
  ScreenBuffer picture;
  std::string bytes;
};

TEST(ScreenWriterTest, EachChangeCostsTheseBytesOnXterm) {
  // In the second case columns 11 and 12 lie between A and B and are written again as two blanks;
  // in the third the gap is five columns and a new address is sent. PC colours order red and blue
  // the other way round from ANSI: 4 is red, ANSI 1, hence 31, and 14 is bright yellow, ANSI 3,
  // hence 93. Colour 7 needs no bytes after the blank picture. In the CP437 case the glyph leaves
  // the cursor in column 2, so a single \b brings it back to the focus.
  const Change changes[] = {
      {"one changed cell: its address and glyph", withCells({{5, 10, 'A', 7}}),
       "\x1b[5;10HA" + std::string(kBackToFocus)},
      {"a few cells ahead are drawn again rather than addressed",
       withCells({{5, 10, 'A', 7}, {5, 13, 'B', 7}}), "\x1b[5;10HA  B" + std::string(kBackToFocus)},
      {"further ahead is addressed", withCells({{5, 10, 'A', 7}, {5, 16, 'B', 7}}),
       "\x1b[5;10HA\x1b[5;16HB" + std::string(kBackToFocus)},
      {"a colour is set once for a run", withCells({{3, 1, 'a', 4}, {3, 2, 'b', 4}}),
       "\x1b[3;1H\x1b[31mab" + std::string(kBackToFocus)},
      {"a bright colour", withCells({{3, 1, 'a', 14}}),
       "\x1b[3;1H\x1b[93ma" + std::string(kBackToFocus)},
      {"CP437 as UTF-8, where the cursor waits", withCells({{1, 1, '\x84', 7}}), "\xc3\xa4\b"},
      {"an unchanged picture costs nothing", ScreenBuffer{}, std::string()},
  };
  for (const Change& change : changes) {
    ScreenWriter writer = writerAfterBlank(xtermDescription(true));
    EXPECT_EQ(writer.draw(change.picture, CursorView{}), change.bytes) << change.what;
  }
}

TEST(ScreenWriterTest, BackspaceAtAPromptCostsCursorLeftsOnly) {
  ScreenWriter writer = writerAfterBlank(xtermDescription(true));
  ScreenBuffer typed = withCells({{5, 10, 'a', 7}, {5, 11, 'b', 7}});
  EXPECT_EQ(writer.draw(typed, CursorView{5, 12, true}), "\x1b[5;10Hab\x1b[?12l\x1b[?25h");
  typed.at(5, 11) = Cell{' ', 7};
  // The cursor stands in column 12: \b moves it onto the b, the blank erases that and moves it on
  // again, and the last \b leaves it in column 11.
  EXPECT_EQ(writer.draw(typed, CursorView{5, 11, true}), "\b \b");
}

TEST(ScreenWriterTest, TheLastCellIsDrawnOnlyWhereItCannotScroll) {
  const ScreenBuffer corner = withCells({{kWindowRows, kColumns, 'X', 7}});
  TerminalDescription wrapsAtOnce = xtermDescription(true);
  wrapsAtOnce.lastColumnSafe = false;  // auto-margins without xenl
  // Nothing at all is written: the one changed cell is skipped, and the cursor is already at the
  // focus from the blank picture.
  EXPECT_EQ(writerAfterBlank(std::move(wrapsAtOnce)).draw(corner, CursorView{}), "");
  EXPECT_EQ(writerAfterBlank(xtermDescription(true)).draw(corner, CursorView{}),
            "\x1b[25;80HX" + std::string(kBackToFocus));
}

TEST(ScreenWriterTest, WithoutColoursTheHighlightIsReverseVideo) {
  ScreenWriter writer = writerAfterBlank(xtermDescription(false));
  const ScreenBuffer highlighted = withCells({{10, 31, 'U', kHighlight}, {10, 32, 'u', 7}});
  // The reset comes before the plain u, which would otherwise be in reverse too.
  EXPECT_EQ(writer.draw(highlighted, CursorView{10, 31, false}),
            "\x1b[10;31H\x1b[7mU\x1b(B\x1b[mu\x1b[10;31H");
}

// A screen reader follows the cursor, hidden or not; with the option the player sees it too.
TEST(ScreenWriterTest, TheCursorWaitsAtTheFocusAndIsShownThereWhenAsked) {
  const ScreenBuffer item = withCells({{11, 31, 'T', kHighlight}});
  ScreenWriter hidden = writerAfterBlank(xtermDescription(true));
  EXPECT_EQ(hidden.draw(item, CursorView{11, 31, false}), "\x1b[11;31H\x1b[31mT\b");
  EXPECT_EQ(hidden.draw(item, CursorView{12, 31, false}), "\x1b[12;31H") << "the focus alone";
  ScreenWriter shown = writerAfterBlank(xtermDescription(true));
  shown.keepCursorVisible(true);
  EXPECT_EQ(shown.draw(item, CursorView{11, 31, false}),
            "\x1b[11;31H\x1b[31mT\b\x1b[?12l\x1b[?25h");
  EXPECT_EQ(shown.draw(item, CursorView{11, 31, false}), "") << "already shown there";
}

TEST(ScreenWriterTest, ACursorAddressOfTheTerminalsOwnIsUsed) {
  TerminalDescription description = xtermDescription(true);
  // The function gets row and column counted from 0, so the focus at 5,10 becomes <4,9>.
  description.cursorAddress = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  ScreenWriter writer = writerAfterBlank(std::move(description));
  EXPECT_EQ(writer.draw(withCells({{5, 10, 'A', 7}}), CursorView{5, 10, false}), "<4,9>A\b");
}

TEST(ScreenWriterTest, ATooSmallWindowShowsTheNoticeAndTheGameComesBackWhole) {
  ScreenWriter writer(xtermDescription(true), "liian pieni", 24, kColumns);
  const ScreenBuffer picture = withCells({{2, 2, 'A', 7}});
  writer.draw(picture, CursorView{});
  // Ten rows by six columns: "liian pieni" has eleven characters, so it breaks at the space and
  // its second word starts row 2.
  const std::string notice = writer.resize(10, 6);
  EXPECT_TRUE(writer.windowTooSmall());
  EXPECT_NE(notice.find("liian"), std::string::npos) << notice;
  EXPECT_NE(notice.find("\x1b[2;1Hpieni"), std::string::npos) << "wrapped: " << notice;
  EXPECT_EQ(writer.draw(picture, CursorView{}), "") << "nothing but the notice while small";
  // The resize itself returns the whole game picture, with no further draw needed. The window was
  // cleared of the notice, so cells drawn before must be sent again.
  const std::string back = writer.resize(24, kColumns);
  EXPECT_NE(back.find("\x1b[H\x1b[2J"), std::string::npos) << "cleared: " << back;
  EXPECT_NE(back.find("\x1b[2;2HA"), std::string::npos) << "drawn again: " << back;
}

TEST(ScreenWriterTest, AShortWindowFollowsTheCursorByScrolling) {
  ScreenWriter writer(xtermDescription(true), "pieni", 24, kColumns);
  ScreenBuffer picture;  // 25 rows, one more than the window
  picture.at(25, 1) = Cell{'Z', 7};
  writer.draw(picture, CursorView{1, 1, false});
  const std::string scrolled = writer.draw(picture, CursorView{25, 2, true});
  // The scroll region is set to the 24 window rows, and a newline on the last of them moves the
  // picture up by one. Picture row 25 is then window row 24, where Z is drawn, and the cursor ends
  // in column 2, just where it is wanted.
  EXPECT_EQ(scrolled, "\x1b[1;24r\x1b[24;1H\n\x1b[24;1HZ\x1b[?12l\x1b[?25h");
}

TEST(ScreenWriterTest, TheScreenIsTakenAndGivenBackByTheDescriptionsSequences) {
  const TerminalDescription xterm = xtermDescription(true);
  EXPECT_EQ(takeScreenBytes(xterm), "\x1b[?1049h\x1b[22;0;0t\x1b[?1h\x1b=\x1b[?25l");
  // Row 50 plays no part here, since leaving the alternate screen brings the shell's own screen
  // back. Without one, below, the cursor is sent to that row instead.
  EXPECT_EQ(giveBackScreenBytes(xterm, 50),
            "\x1b(B\x1b[m\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\x1b[23;0;0t");
  TerminalDescription noAlternateScreen = xterm;
  noAlternateScreen.enterScreen.clear();
  noAlternateScreen.leaveScreen.clear();
  EXPECT_EQ(giveBackScreenBytes(noAlternateScreen, 50),
            "\x1b(B\x1b[m\x1b[?12l\x1b[?25h\x1b[50;1H\x1b[?1l\x1b>")
      << "the shell goes on below the last picture";
}

}  // namespace
}  // namespace tv
