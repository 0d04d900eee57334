#include "console/terminal/key_parser.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/keys.h"

namespace tv {
namespace {

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }
constexpr KeyEvent ordinary(std::uint8_t byte) { return {KeyKind::Char, byte}; }

KeyParser parser() {
  return KeyParser({
      {"\x1bOA", extended(keys::scan::kUp)},
      {"\x1b[1;5D", extended(keys::scan::kCtrlLeft)},
      {"\x1b[3~", extended(keys::scan::kDelete)},
      {"\x1bOA", extended(keys::scan::kDown)},  // a later duplicate loses
  });
}

std::vector<KeyEvent> parseAll(std::string_view bytes) {
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  keys.feed(bytes, out);
  keys.flush(out);
  return out;
}

TEST(KeyParser, SequencesTextAndControlBytes) {
  struct Case {
    const char* what;
    std::string_view bytes;
    std::vector<KeyEvent> keys;
  };
  const std::vector<Case> cases = {
      {"a sequence", "\x1bOA", {extended(keys::scan::kUp)}},
      {"sequences and letters run together",
       "a\x1b[1;5D\x1b[3~b",
       {ordinary('a'), extended(keys::scan::kCtrlLeft), extended(keys::scan::kDelete),
        ordinary('b')}},
      {"a lone Esc", "\x1b", {ordinary(keys::byte::kEsc)}},
      {"two Escs", "\x1b\x1b", {ordinary(keys::byte::kEsc), ordinary(keys::byte::kEsc)}},
      {"Esc and a letter (Alt+x)", "\x1bx", {ordinary(keys::byte::kEsc), ordinary('x')}},
      {"a sequence cut short",
       "\x1b[1;",
       {ordinary(27), ordinary('['), ordinary('1'), ordinary(';')}},
      {"Finnish letters in UTF-8", "\xc3\xa4\xc3\x96", {ordinary(0x84), ordinary(0x99)}},
      {"a Latin-1 letter",
       "M\xe4kki\r",
       {ordinary('M'), ordinary(0x84), ordinary('k'), ordinary('k'), ordinary('i'), ordinary(13)}},
      {"a UTF-8 lead byte before a sequence", "\xc3\x1bOA", {extended(keys::scan::kUp)}},
      {"controls",
       std::string_view("\x01\x03\x0a\x7f\x00", 5),
       {ordinary(1),
        {KeyKind::Break, 0},
        ordinary(13),
        ordinary(8),
        extended(keys::scan::kCtrlAt)}},
      {"a character without a glyph", "\xe2\x82\xac!", {ordinary('!')}},
      {"keys the description does not name",
       "\x1b[25~\x1b[1;9P\x1bOX",
       {extended(keys::scan::kOther), extended(keys::scan::kOther), extended(keys::scan::kOther)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseAll(c.bytes), c.keys) << c.what;
  }
}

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
  EXPECT_EQ(out, std::vector<KeyEvent>{ordinary(keys::byte::kEsc)});
}

}  // namespace
}  // namespace tv
