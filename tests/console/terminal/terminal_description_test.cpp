/*
 * Checks the descriptions that tell the rest of the terminal code which bytes to write and which
 * sequences are keys. They come from two sources, xtermDescription, filled in by hand, and
 * terminfoDescription, looked up by terminal type, and the first test holds the two to the same
 * values. The others look at types that differ from xterm, in colours or cursor addressing, and at
 * ones that are refused. The types xterm-256color, vt100 and vt52 must be found for the tests to
 * pass.
 */
#include "console/terminal/terminal_description.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "console/terminal/terminfo_description.h"

namespace tv {
namespace {

// The hand-filled xterm is what terminfo says xterm-256color is, glyphs apart (those follow
// the locale).
TEST(TerminalDescriptionTest, HandFilledXtermAgreesWithTerminfo) {
  for (const bool colours : {true, false}) {
    SCOPED_TRACE(colours ? "colours" : "no colours");
    const TerminalDescription hand = xtermDescription(colours);
    const TerminalDescription read = terminfoDescription("xterm-256color", colours);
    EXPECT_EQ(hand.styles, read.styles);
    EXPECT_EQ(hand.background, read.background);
    // Only the fields listed are compared, so a new string field has to be added here to be
    // covered.
    for (auto field : {&TerminalDescription::resetAttributes, &TerminalDescription::bold,
                       &TerminalDescription::standout, &TerminalDescription::dim,
                       &TerminalDescription::showCursor, &TerminalDescription::hideCursor,
                       &TerminalDescription::cursorLeft, &TerminalDescription::clearScreen,
                       &TerminalDescription::scrollUp, &TerminalDescription::keypadOn,
                       &TerminalDescription::keypadOff, &TerminalDescription::enterScreen,
                       &TerminalDescription::leaveScreen}) {
      EXPECT_EQ(hand.*field, read.*field);
    }
    EXPECT_FALSE(hand.cursorAddress) << "the ANSI address, written directly";
    EXPECT_FALSE(read.cursorAddress) << "the ANSI address, written directly";
    // Compared by its result for one pair of rows.
    EXPECT_EQ(hand.scrollRegion(0, 49), read.scrollRegion(0, 49));
    EXPECT_EQ(hand.backgroundErases, read.backgroundErases);
    EXPECT_EQ(hand.lastColumnSafe, read.lastColumnSafe);
    // Stops the test on a mismatch, because the loop indexes both lists by the size of the first.
    // The keys must agree in order too.
    ASSERT_EQ(hand.keys.size(), read.keys.size());
    for (std::size_t i = 0; i < hand.keys.size(); ++i) {
      EXPECT_EQ(hand.keys[i].sequence, read.keys[i].sequence) << i;
      EXPECT_EQ(hand.keys[i].key, read.keys[i].key) << hand.keys[i].sequence;
    }
  }
}

TEST(TerminalDescriptionTest, XtermGlyphsAreUtf8) {
  const TerminalDescription xterm = xtermDescription(true);
  // The index is a CP437 code, the value its UTF-8 bytes.
  EXPECT_EQ(xterm.glyphs['A'], "A");
  EXPECT_EQ(xterm.glyphs[0x84], "\xc3\xa4");      // ä
  EXPECT_EQ(xterm.glyphs[0xDB], "\xe2\x96\x88");  // full block
  EXPECT_EQ(xterm.glyphs[0x01], "\xe2\x98\xba");  // a control byte as its glyph
}

TEST(TerminalDescriptionTest, AVt100HasNoColoursAndHighlightsInReverse) {
  // Colours are asked for, yet the description has none, so colour 4, the highlight, falls back to
  // standout.
  const TerminalDescription vt100 = terminfoDescription("vt100", true);
  EXPECT_TRUE(vt100.background.empty());
  EXPECT_TRUE(vt100.styles[4].colour.empty());
  EXPECT_TRUE(vt100.styles[4].standout);
  EXPECT_FALSE(vt100.styles[7].standout);
  EXPECT_TRUE(vt100.enterScreen.empty());
}

TEST(TerminalDescriptionTest, ACursorAddressOfAnotherFormIsInterpretedWhenDrawn) {
  const TerminalDescription vt52 = terminfoDescription("vt52", true);
  ASSERT_TRUE(vt52.cursorAddress);
  // Counting from 0, row 3 gives 35, which is #, and column 4 gives 36, which is $.
  EXPECT_EQ(vt52.cursorAddress(3, 4), "\x1bY#$");  // ESC Y, then row and column plus 32
}

TEST(TerminalDescriptionTest, TerminalsTheGameCannotUseAreRefused) {
  EXPECT_THROW(terminfoDescription("dumb", true), std::runtime_error);
  EXPECT_THROW(terminfoDescription("no-such-terminal-type", true), std::runtime_error);
}

}  // namespace
}  // namespace tv
