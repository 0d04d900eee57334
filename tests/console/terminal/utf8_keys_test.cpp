/*
 * Checks how typed bytes become characters when they may be UTF-8 or Latin-1. Utf8KeyDecoder takes
 * a byte at a time and holds an unfinished sequence until it is completed, broken or flushed;
 * bytes that cannot be valid UTF-8 come out as Latin-1 characters. utf8CharacterLength measures
 * the first character of a string by the same rules.
 */
#include "console/terminal/utf8_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tv {
namespace {

// The characters a run of typed bytes gives, with a flush at the end as when no more come.
std::u32string decodeAll(const std::vector<std::uint8_t>& bytes) {
  Utf8KeyDecoder decoder;
  std::u32string out;
  auto take = [&](const Utf8KeyDecoder::Decoded& decoded) {
    // One push can give several characters: after E2 94, an x breaks the sequence and releases
    // both held bytes along with itself.
    for (std::size_t i = 0; i < decoded.count; ++i) out += decoded.characters[i];
  };
  for (const std::uint8_t byte : bytes) take(decoder.push(byte));
  take(decoder.flush());
  return out;
}

struct Case {
  const char* what;
  std::vector<std::uint8_t> bytes;
  std::u32string characters;
};

TEST(Utf8KeyDecoder, ValidUtf8AndEveryBrokenByteAsLatin1) {
  // Some sequences break at their second byte: after ED, A0 would make a surrogate, and after F4,
  // 90 would pass U+10FFFF. In E4 C3 A4 the first ä is Latin-1 and the second UTF-8.
  const std::vector<Case> cases = {
      {"ASCII and Enter", {'a', 'B', 0x0D}, U"aB\r"},
      {"two-byte letters", {0xC3, 0xA4, 0xC3, 0x96}, U"äÖ"},
      {"three and four bytes", {0xE2, 0x94, 0x80, 0xF0, 0x9F, 0x98, 0x80}, U"─\U0001F600"},
      {"a Latin-1 letter before ASCII", {0x4D, 0xE4, 0x6B, 0x6B, 0x69, 0x0D}, U"Mäkki\r"},
      {"a lone continuation byte", {'A', 0x9B, 'B'}, U"A\u009BB"},
      {"a lead byte cut short", {'C', 0xC3, 'D'}, U"CÃD"},
      {"a lead byte at the end", {'E', 0xC3}, U"EÃ"},
      {"an overlong lead", {0xC0, 0x9B, 'F'}, U"À\u009BF"},
      {"a surrogate's lead", {0xED, 0xA0, 0x80}, U"\u00ED\u00A0\u0080"},
      {"a lead then a new lead", {0xE4, 0xC3, 0xA4}, U"ää"},
      {"a three-byte sequence cut after two", {0xE2, 0x94, 'x'}, U"\u00E2\u0094x"},
      {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, U"\u00F4\u0090\u0080\u0080"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes), c.characters) << c.what;
  }
}

TEST(Utf8KeyDecoder, HoldsAnUnfinishedSequenceUntilItEndsOrIsFlushed) {
  Utf8KeyDecoder decoder;
  EXPECT_EQ(decoder.push(0xC3).count, 0u);
  EXPECT_TRUE(decoder.pending());
  const auto decoded = decoder.push(0xA4);
  ASSERT_EQ(decoded.count, 1u);
  EXPECT_EQ(decoded.characters[0], U'ä');
  EXPECT_FALSE(decoder.pending());
}

// The length of the first character agrees with the decoder: a broken sequence costs its
// lead byte alone.
TEST(Utf8CharacterLength, AWholeSequenceOneBrokenByteOrUnfinished) {
  struct LengthCase {
    const char* what;
    std::string_view bytes;
    std::size_t length;
  };
  // kUnfinished stands for "more bytes are needed", also for empty input, and is not a length to
  // cut by.
  const std::vector<LengthCase> cases = {
      {"ASCII", "ab", 1},
      {"two bytes", "\xc3\xa4x", 2},
      {"four bytes", "\xf0\x9f\x98\x80", 4},
      {"a lone continuation byte", "\x9b", 1},
      {"a Latin-1 letter before ASCII", "\xe4k", 1},
      {"a surrogate's lead", "\xed\xa0\x80", 1},
      {"cut short after two of three", "\xe2\x82", kUnfinished},
      {"nothing yet", "", kUnfinished},
  };
  for (const LengthCase& c : cases) {
    EXPECT_EQ(utf8CharacterLength(c.bytes), c.length) << c.what;
  }
}

}  // namespace
}  // namespace tv
