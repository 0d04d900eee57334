/*
 * Feeds byte strings to a KeyParser and compares the key events that come out with tables of
 * expected ones. A case lists its reads, and a flush after a read stands for the wait for more
 * bytes running out. The tables run twice, once with whole reads and once a byte at a time, and
 * both runs must give the same keys, since only a flush may settle an unfinished sequence and not
 * the place where a read happens to end. The tests at the end look between the calls instead, at
 * what the parser holds back and when pending() turns false.
 */
#include "console/terminal/key_parser.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "console/keys.h"

namespace tv {
namespace {

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }
constexpr KeyEvent ordinary(std::uint8_t byte) { return {KeyKind::Char, byte}; }
constexpr KeyEvent kEsc = ordinary(keys::byte::kEsc);
constexpr KeyEvent kOther = extended(keys::scan::kOther);
constexpr KeyEvent kEnter = ordinary(keys::byte::kEnter);
constexpr KeyEvent kBreak = {KeyKind::Break, 0};
// The PC's scan letters, written out here as its keyboard has them.
constexpr KeyEvent kAltQ = extended(0x10);
// Scan letters run on along a keyboard row: with Q at 0x10, O eight keys to its right is 0x18.
// Alt+O needs a case of its own because its bytes, Esc and O, also begin the bound sequence
// \x1bOA.
constexpr KeyEvent kAltO = extended(0x18);
constexpr KeyEvent kAltX = extended(0x2D);

// Binds just three different sequences, so that others which are well formed, such as \x1b[25~,
// can be shown to come out as kOther. The cases that expect kUp for \x1bOA also prove that the
// first of two equal bindings is kept.
KeyParser parser() {
  return KeyParser({
      {"\x1bOA", extended(keys::scan::kUp)},
      {"\x1b[1;5D", extended(keys::scan::kCtrlLeft)},
      {"\x1b[3~", extended(keys::scan::kDelete)},
      {"\x1bOA", extended(keys::scan::kDown)},  // a later duplicate loses
  });
}

// The views in reads point at string literals, which live as long as the program, so a Case can be
// copied or moved freely. A view made from a temporary string would dangle.
struct Case {
  const char* what;
  std::vector<std::string_view> reads;  // the wait for more ends (a flush) after each
  std::vector<KeyEvent> keys;
};

// Input holding a zero byte is given with its length, as in the controls case, because a view
// built from a bare literal stops at the first zero. A literal is split after \x1b where the next
// letter is a hex digit: "\x1ba" would be read as one escape.
std::vector<Case> cases() {
  using namespace keys::scan;
  // Letters arrive as UTF-8 or Latin-1 and leave as CP437: \xc3\xa4 is ä, 0x84. In "M\xe4kki" the
  // k cannot continue the lead byte \xe4, so that byte alone is taken as Latin-1 ä. Characters
  // CP437 lacks, such as the euro sign, give no key by themselves but give kOther after Esc. When
  // a flush falls inside Alt+á, \xc3 is used up as the Alt key, and the \xa1 that follows stands
  // alone as Latin-1 ¡, CP437 0xAD.
  return {
      {"a sequence", {"\x1bOA"}, {extended(kUp)}},
      {"sequences and letters run together",
       {"a\x1b[1;5D\x1b[3~b"},
       {ordinary('a'), extended(kCtrlLeft), extended(kDelete), ordinary('b')}},
      {"Finnish letters in UTF-8", {"\xc3\xa4\xc3\x96"}, {ordinary(0x84), ordinary(0x99)}},
      {"a Latin-1 letter",
       {"M\xe4kki\r"},
       {ordinary('M'), ordinary(0x84), ordinary('k'), ordinary('k'), ordinary('i'), ordinary(13)}},
      {"a UTF-8 lead byte before a sequence", {"\xc3\x1bOA"}, {extended(kUp)}},
      {"controls",
       {std::string_view("\x01\x03\x0a\x7f\x00", 5)},
       {ordinary(1), {KeyKind::Break, 0}, ordinary(13), ordinary(8), extended(kCtrlAt)}},
      {"a character without a glyph", {"\xe2\x82\xac!"}, {ordinary('!')}},
      {"keys the description does not name", {"\x1b[25~\x1b[1;9P\x1bOX"}, {kOther, kOther, kOther}},

      // Esc on its own, and Esc with a key after the wait.
      {"a lone Esc", {"\x1b"}, {kEsc}},
      {"Esc, then a letter after the wait", {"\x1b", "x"}, {kEsc, ordinary('x')}},
      {"Esc, then a sequence after the wait", {"\x1b", "\x1bOA"}, {kEsc, extended(kUp)}},
      {"two Escs", {"\x1b\x1b"}, {kEsc, kEsc}},
      {"Esc before Alt+x", {"\x1b\x1bx"}, {kEsc, kAltX}},
      {"Esc before a sequence", {"\x1b\x1bOA"}, {kEsc, extended(kUp)}},
      {"Esc before Ctrl+C", {"\x1b\x03"}, {kEsc, {KeyKind::Break, 0}}},

      // Alt: Esc and a character in one read, or within the wait.
      {"Alt+x", {"\x1bx"}, {kAltX}},
      {"Alt with a capital letter", {"\x1bQ\x1bX"}, {kAltQ, kAltX}},
      {"Alt with the letters at the ends of the rows",
       {"\x1bq\x1bp\x1b"
        "a\x1bL\x1bz\x1bM"},
       {kAltQ, extended(0x19), extended(0x1E), extended(0x26), extended(0x2C), extended(0x32)}},
      // Esc as \033 here: \x1b would take the digit after it into the escape.
      {"Alt with digits", {"\0331\0339\0330"}, {extended(0x78), extended(0x80), extended(0x81)}},
      {"Alt with punctuation and a space",
       {"\x1b,\x1b \x1b~\x1b-"},
       {kOther, kOther, kOther, kOther}},
      {"Alt+ä in UTF-8, then a letter", {"\x1b\xc3\xa4x"}, {kOther, ordinary('x')}},
      {"Alt+ä in Latin-1, then a letter", {"\x1b\xe4k"}, {kOther, ordinary('k')}},
      {"Alt+á, the wait ending inside it", {"\x1b\xc3", "\xa1"}, {kOther, ordinary(0xAD)}},
      {"Alt with the editing keys",
       {"\x1b\x7f\x1b\b\x1b\r\x1b\n\x1b\t"},
       {extended(0x0E), extended(0x0E), extended(0x1C), extended(0x1C), extended(0xA5)}},
      {"Alt with another control byte",
       {std::string_view("\x1b\x01\x1b\x00", 4)},
       {kOther, kOther}},
      {"Alt+x, then letters typed ahead", {"\x1bxq"}, {kAltX, ordinary('q')}},
      {"Alt+x before a sequence", {"\x1bx\x1b[3~"}, {kAltX, extended(kDelete)}},
      {"Alt+O, which starts a sequence", {"\x1bO"}, {kAltO}},
      {"Alt+O, then a letter after the wait", {"\x1bO", "A"}, {kAltO, ordinary('A')}},
      {"Alt+[, which starts a sequence", {"\x1b["}, {kOther}},
      {"a sequence cut short by the wait", {"\x1b[1;"}, {kOther, ordinary('1'), ordinary(';')}},
  };
}

// The keyboard protocol's CSI <code> ; <modifiers> u.
std::vector<Case> protocolCases() {
  using namespace keys::scan;
  // The modifiers number is one more than the sum of its bits: Shift 1, Alt 2, Ctrl 4, Super 8,
  // Caps Lock 64, Num Lock 128. So 197 is 1+4+64+128, Ctrl+C with both locks on, and still Break,
  // while 9 is Super and gives kOther. A modifiers value of 0 is below the lowest valid one, and
  // code 1114112 is one past the last Unicode character. After a colon comes the event type: 1 and
  // 2 give a key, 3, a release, gives none.
  return {
      {"Esc, also with a modifier",
       {"\x1b[27u\x1b[27;2u\x1b[27;3u\x1b[27;5u"},
       {kEsc, kEsc, kEsc, kEsc}},
      {"Ctrl+C is Break, also with Shift or Alt",
       {"\x1b[99;5u\x1b[99;6u\x1b[99;7u"},
       {kBreak, kBreak, kBreak}},
      {"Ctrl with letters and Space as their control bytes",
       {"\x1b[97;5u\x1b[122;5u\x1b[97;6u\x1b[32;5u"},
       {ordinary(1), ordinary(26), ordinary(1), extended(kCtrlAt)}},
      {"Alt with letters and digits, Shift only capitalising",
       {"\x1b[120;3u\x1b[113;4u\x1b[49;3u\x1b[48;3u"},
       {kAltX, kAltQ, extended(0x78), extended(0x81)}},
      {"Alt with punctuation, a shifted digit, Ctrl, or a letter beyond ASCII",
       {"\x1b[44;3u\x1b[49;4u\x1b[120;7u\x1b[228;3u"},
       {kOther, kOther, kOther, kOther}},
      {"Enter, Tab and Backspace with modifiers",
       {"\x1b[13;2u\x1b[13;5u\x1b[13;3u\x1b[9;2u\x1b[9;3u\x1b[127;5u\x1b[127;3u"},
       {kEnter, kEnter, extended(kAltEnter), extended(kShiftTab), extended(kAltTab), ordinary(8),
        extended(kAltBackspace)}},
      {"the keypad's digits, Enter and cursor keys",
       {"\x1b[57399u\x1b[57408u\x1b[57414u\x1b[57419u\x1b[57422;3u\x1b[57427u"},
       {ordinary('0'), ordinary('9'), kEnter, extended(kUp), extended(kAltPageDown),
        extended(kKeypadCentre)}},
      {"a plain and a shifted letter, and a Finnish one",
       {"\x1b[97u\x1b[97;2u\x1b[228u"},
       {ordinary('a'), ordinary('A'), ordinary(0x84)}},
      {"keys without a meaning: F13, a modifier key, Super, codes out of range",
       {"\x1b[57376u\x1b[57441;2u\x1b[97;9u\x1b[1114112u\x1b[0u\x1b[97;0u\x1b[9999999999u"},
       {kOther, kOther, kOther, kOther, kOther, kOther, kOther}},
      {"Caps Lock and Num Lock change nothing", {"\x1b[27;65u\x1b[99;197u"}, {kEsc, kBreak}},
      {"alternate keys and event types: a release is no key",
       {"\x1b[97:65;3:3u\x1b[97:65;3:1u\x1b[97;3:2u"},
       {extended(kAltA), extended(kAltA)}},
      {"among letters, and a bare Esc still a lone Esc",
       {"a\x1b[27ub", "\x1b"},
       {ordinary('a'), kEsc, ordinary('b'), kEsc}},
      {"the terminal's answers to queries are no keys",
       {"\x1b[?1u\x1b[?62;22cx\x1b[?0u"},
       {ordinary('x')}},

  };
}

std::vector<Case> allCases() {
  std::vector<Case> all = cases();
  // The temporary vector lives until the loop ends, so its elements can be moved from.
  for (Case& c : protocolCases()) all.push_back(std::move(c));
  return all;
}

// Each read fed at once, then flushed as when the wait after it ends.
std::vector<KeyEvent> keysOfReads(const Case& c) {
  // A new parser for each case, so that bytes held from one cannot change the keys of the next.
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  for (const std::string_view read : c.reads) {
    keys.feed(read, out);
    keys.flush(out);
  }
  // After a flush nothing may stay held, or it would join the bytes of a later read.
  EXPECT_FALSE(keys.pending()) << c.what;
  return out;
}

// The same, each read fed a byte at a time with no flush between its bytes.
std::vector<KeyEvent> keysByteByByte(const Case& c) {
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  for (const std::string_view read : c.reads) {
    // A view of length one passes a zero byte on like any other.
    for (std::size_t i = 0; i < read.size(); ++i) keys.feed(read.substr(i, 1), out);
    keys.flush(out);
  }
  EXPECT_FALSE(keys.pending()) << c.what;
  return out;
}

TEST(KeyParser, SequencesTextControlBytesAndAlt) {
  for (const Case& c : allCases()) {
    EXPECT_EQ(keysOfReads(c), c.keys) << c.what;
  }
}

TEST(KeyParser, TheSameKeysFedOneByteAtATime) {
  for (const Case& c : allCases()) {
    EXPECT_EQ(keysByteByByte(c), c.keys) << c.what;
  }
}

// "\x1b[1" begins the bound \x1b[1;5D, so it gives no key until ";5D" completes it. A lone Esc is
// held in the same way, and there the flush turns it into a key.
TEST(KeyParser, HoldsTheStartOfASequenceUntilItEndsOrIsFlushed) {
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  keys.feed("\x1b[1", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(keys.pending());
  keys.feed(";5D", out);
  EXPECT_EQ(out, std::vector<KeyEvent>{extended(keys::scan::kCtrlLeft)});
  EXPECT_FALSE(keys.pending());

  out.clear();
  keys.feed("\x1b", out);
  EXPECT_TRUE(keys.pending());
  keys.flush(out);
  EXPECT_EQ(out, std::vector<KeyEvent>{kEsc});
}

// Alt takes a whole character, not a byte: \xe2\x82\xac is one euro sign, so after Esc it must
// give a single kOther, and only once its third byte is in.
TEST(KeyParser, AltHoldsTheRestOfACharacter) {
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  keys.feed("\x1b", out);
  keys.feed("\xe2\x82", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(keys.pending());
  keys.feed("\xac", out);
  EXPECT_EQ(out, std::vector<KeyEvent>{kOther});
  EXPECT_FALSE(keys.pending());
}

// No common terminal binds a sequence that starts another, but one that did must still be
// read the same however the bytes arrive.
TEST(KeyParser, WaitsForALongerBindingThatCouldFollow) {
  const KeyEvent shorter = extended(keys::scan::kF1);
  const KeyEvent longer = extended(keys::scan::kF10);
  // The first sequence is a prefix of the second. Fed without a flush, "\x1b[1" must not give the
  // shorter key at once, or the longer one could never be reached; a flush right after it settles
  // on the shorter.
  auto overlapping = [&] { return KeyParser({{"\x1b[1", shorter}, {"\x1b[1;2P", longer}}); };
  KeyParser keys = overlapping();
  std::vector<KeyEvent> out;
  for (const char byte : std::string_view("\x1b[1;2P")) keys.feed({&byte, 1}, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{longer});

  out.clear();
  keys.feed("\x1b[1", out);
  EXPECT_TRUE(out.empty());
  keys.flush(out);
  EXPECT_EQ(out, std::vector<KeyEvent>{shorter});
}

}  // namespace
}  // namespace tv
