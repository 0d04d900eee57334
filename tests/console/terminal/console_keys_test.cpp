/*
 * Checks how Windows console key records become the KeyEvents a terminal would give: a CP437 byte,
 * an extended key with the PC's scan letter, a Break, or nothing. The tables group records by kind
 * of key, and one test runs them all through consoleKeyOf, which judges a single record. The last
 * test covers appendConsoleKeys, which adds as many keys to a list as the record's repeat count
 * asks for.
 */
#include "console/terminal/console_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/keys.h"

namespace tv {
namespace {

namespace vk = virtual_keys;
namespace mods = console_modifiers;

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }
constexpr KeyEvent ordinary(std::uint8_t byte) { return {KeyKind::Char, byte}; }
// No key at all, as for a modifier pressed alone. This differs from kOther, which is a real key
// press that has no code of its own.
constexpr KeyEvent kNoKey{};
constexpr KeyEvent kOther = extended(keys::scan::kOther);
constexpr KeyEvent kBreak{KeyKind::Break, 0};

constexpr std::uint32_t kShift = mods::kShift;
constexpr std::uint32_t kCtrl = mods::kLeftCtrl;
constexpr std::uint32_t kAlt = mods::kLeftAlt;
// Because left Ctrl is part of it, AltGr must be told from Ctrl+Alt by the right Alt bit. AltGr+2
// has to type '@', while left Ctrl+Alt with a letter gives kOther.
constexpr std::uint32_t kAltGr = mods::kRightAlt | mods::kLeftCtrl;  // as Windows reports it
// Set for the separate cursor keys and clear for the same keys on the keypad. It decides what Alt
// means: Alt+Up on the cursor block is a key, but Alt+End on the keypad is part of typing a
// character code.
constexpr std::uint32_t kEnhanced = mods::kEnhancedKey;

struct Case {
  const char* what;
  ConsoleKeyRecord record;
  KeyEvent key;
};

// A key press with a repeat count of 1. Releases and other counts are written out in full where
// they are needed.
ConsoleKeyRecord down(std::uint16_t virtualKey, char16_t character = 0,
                      std::uint32_t modifiers = 0) {
  return {virtualKey, character, true, 1, modifiers};
}

// The PC's scan letters are written out as its keyboard has them, so that the table is
// checked against the numbers and not against the code's own constants alone.
std::vector<Case> cursorKeyCases() {
  // Shift alone changes nothing here, but Ctrl and Alt each select another set of codes: Left is
  // 'K', Ctrl+Left is 's'. Ctrl together with Shift has no set and falls to kOther.
  return {
      {"Up", down(vk::kUp, 0, kEnhanced), extended('H')},
      {"Down on the keypad", down(vk::kDown), extended('P')},
      {"Left", down(vk::kLeft, 0, kEnhanced), extended('K')},
      {"Right", down(vk::kRight, 0, kEnhanced), extended('M')},
      {"Shift+Up is Up", down(vk::kUp, 0, kEnhanced | kShift), extended('H')},
      {"Page Up", down(vk::kPrior, 0, kEnhanced), extended('I')},
      {"Page Down", down(vk::kNext, 0, kEnhanced), extended('Q')},
      {"Home", down(vk::kHome, 0, kEnhanced), extended('G')},
      {"End", down(vk::kEnd, 0, kEnhanced), extended('O')},
      {"Insert", down(vk::kInsert, 0, kEnhanced), extended('R')},
      {"Delete", down(vk::kDelete, 0, kEnhanced), extended('S')},
      {"keypad 5 without Num Lock", down(vk::kClear), extended('L')},
      {"Ctrl+Left", down(vk::kLeft, 0, kEnhanced | kCtrl), extended('s')},
      {"right Ctrl+Page Down", down(vk::kNext, 0, kEnhanced | mods::kRightCtrl), extended('v')},
      {"Alt+Up", down(vk::kUp, 0, kEnhanced | kAlt), extended(0x98)},
      {"Alt+Delete", down(vk::kDelete, 0, kEnhanced | kAlt), extended(0xA3)},
      {"Alt with the keypad types a code", down(vk::kEnd, 0, kAlt), kNoKey},
      {"Ctrl+Shift+Up has no code", down(vk::kUp, 0, kEnhanced | kCtrl | kShift), kOther},
  };
}

// F1 to F10 have consecutive codes in each set: plain F1 is ';' (0x3B), so F10 is 0x3B + 9 = 0x44,
// 'D'. F11 and F12 lie outside that run and need codes of their own, 0x85 and 0x86. Shift is
// ignored beside Ctrl but not beside Alt.
std::vector<Case> functionKeyCases() {
  return {
      {"F1", down(vk::kF1), extended(';')},
      {"F10", down(vk::kF1 + 9), extended('D')},
      {"F11", down(vk::kF1 + 10), extended(0x85)},
      {"F12", down(vk::kF12), extended(0x86)},
      {"Shift+F1", down(vk::kF1, 0, kShift), extended('T')},
      {"Shift+F12", down(vk::kF12, 0, kShift), extended(0x88)},
      {"Ctrl+F5", down(vk::kF1 + 4, 0, kCtrl), extended('b')},
      {"Ctrl+Shift+F5 is Ctrl+F5", down(vk::kF1 + 4, 0, kCtrl | kShift), extended('b')},
      {"Alt+F4", down(vk::kF1 + 3, 0, kAlt), extended('k')},
      {"Alt+F12", down(vk::kF12, 0, kAlt), extended(0x8C)},
      {"Alt+Shift+F1 has no code", down(vk::kF1, 0, kAlt | kShift), kOther},
  };
}

// These keys go by the virtual key, not by the character in the record: Ctrl+Enter carries '\n'
// and still gives 13, and Ctrl+Backspace carries 0x7F and still gives 8. With Alt, Enter and
// Backspace become extended keys instead.
std::vector<Case> editingKeyCases() {
  return {
      {"Esc at once", down(vk::kEscape, 0x1B), ordinary(27)},
      {"Esc with Shift", down(vk::kEscape, 0x1B, kShift), ordinary(27)},
      {"Enter", down(vk::kReturn, '\r'), ordinary(13)},
      {"Enter on the keypad", down(vk::kReturn, '\r', kEnhanced), ordinary(13)},
      {"Ctrl+Enter", down(vk::kReturn, '\n', kCtrl), ordinary(13)},
      {"Backspace", down(vk::kBack, 8), ordinary(8)},
      {"Ctrl+Backspace", down(vk::kBack, 0x7F, kCtrl), ordinary(8)},
      {"Tab", down(vk::kTab, '\t'), ordinary(9)},
      {"Shift+Tab", down(vk::kTab, '\t', kShift), extended(0x0F)},
      {"Alt+Enter", down(vk::kReturn, '\r', kAlt), extended(0x1C)},
      {"Alt+Backspace", down(vk::kBack, 8, kAlt), extended(0x0E)},
  };
}

// Here the record's character decides, whatever key it came from, and is converted to its CP437
// byte: U+00E4 becomes 0x84. A character with no such byte, like the euro sign or one half of a
// surrogate pair, gives no key rather than a substitute.
std::vector<Case> characterCases() {
  return {
      {"a letter", down(vk::kA + 0, 'a'), ordinary('a')},
      {"a capital", down(vk::kA + 0, 'A', kShift), ordinary('A')},
      {"Caps Lock's capital", down(vk::kA + 1, 'B', mods::kCapsLock), ordinary('B')},
      {"a digit on the keypad", down(0x61, '1', mods::kNumLock), ordinary('1')},
      {"a space", down(vk::kSpace, ' '), ordinary(' ')},
      {"\xc3\xa4", down(0xDE, u'\u00E4'), ordinary(0x84)},
      {"\xc3\xb6", down(0xC0, u'\u00F6'), ordinary(0x94)},
      {"\xc3\xa5", down(0xDD, u'\u00E5'), ordinary(0x86)},
      {"\xc3\x84", down(0xDE, u'\u00C4', kShift), ordinary(0x8E)},
      {"\xc3\x96", down(0xC0, u'\u00D6', kShift), ordinary(0x99)},
      {"\xc3\x85", down(0xDD, u'\u00C5', kShift), ordinary(0x8F)},
      {"\xc3\xa9 from a dead key", down(vk::kA + 4, u'\u00E9'), ordinary(0x82)},
      {"a dead key itself", down(0xBA, 0), kNoKey},
      {"a character without a glyph", down(vk::kA + 4, u'\u20AC', kAltGr), kNoKey},
      {"half of a surrogate pair", down(0, u'\xD83D'), kNoKey},

      {"AltGr+2 is @", down(vk::k0 + 2, '@', kAltGr), ordinary('@')},
      {"AltGr+7 is {", down(vk::k0 + 7, '{', kAltGr), ordinary('{')},
      {"AltGr with no character", down(vk::k0 + 1, 0, kAltGr), kNoKey},
      {"Ctrl+Alt with a letter", down(vk::kA + 0, 0, kCtrl | kAlt), kOther},
  };
}

// Alt+letter codes follow the places of the keys on a PC keyboard, not the alphabet: Q is 0x10, A
// is 0x1E. Digits run from 0x78 for 1 to 0x81 for 0, which comes last. Ctrl+letter gives bytes 1
// to 26, except that Ctrl+C is a Break. Letting go of Alt is the one release that can give a key,
// because Windows delivers the code typed on the keypad with it.
std::vector<Case> modifierCases() {
  return {
      {"Alt+Q", down(vk::kA + 16, 'q', kAlt), extended(0x10)},
      {"Alt+A", down(vk::kA + 0, 'a', kAlt), extended(0x1E)},
      {"Alt+M", down(vk::kA + 12, 'm', kAlt), extended(0x32)},
      {"Alt+Shift+X is Alt+X", down(vk::kA + 23, 'X', kAlt | kShift), extended(0x2D)},
      {"Alt+1", down(vk::k0 + 1, '1', kAlt), extended(0x78)},
      {"Alt+0", down(vk::k0, '0', kAlt), extended(0x81)},
      {"Alt+Shift+1 has no code", down(vk::k0 + 1, '!', kAlt | kShift), kOther},
      {"Alt+\xc3\xa4 has no code", down(0xDE, u'\u00E4', kAlt), kOther},

      {"Ctrl+A", down(vk::kA + 0, 1, kCtrl), ordinary(1)},
      {"Ctrl+Z", down(vk::kA + 25, 26, mods::kRightCtrl), ordinary(26)},
      {"Ctrl+Shift+A", down(vk::kA + 0, 1, kCtrl | kShift), ordinary(1)},
      {"Ctrl+C is Break", down(vk::kA + 2, 3, kCtrl), kBreak},
      {"Ctrl+H is Backspace's byte", down(vk::kA + 7, 8, kCtrl), ordinary(8)},
      {"Ctrl+[ is Esc", down(0xDB, 0x1B, kCtrl), ordinary(27)},
      {"Ctrl+Space is NUL", down(vk::kSpace, ' ', kCtrl), extended(0x03)},
      {"Ctrl with a key that types nothing", down(vk::k0 + 1, 0, kCtrl), kNoKey},

      {"a key let go", {vk::kA, 'a', false, 1, 0}, kNoKey},
      {"Shift alone", down(vk::kShift, 0, kShift), kNoKey},
      {"Ctrl alone", down(vk::kControl, 0, kCtrl), kNoKey},
      {"Alt alone", down(vk::kMenu, 0, kAlt), kNoKey},
      {"the Windows key", down(0x5B, 0, kEnhanced), kNoKey},
      {"Caps Lock", down(0x14, 0, mods::kCapsLock), kNoKey},
      {"Alt let go after a code on the keypad",
       {vk::kMenu, u'\u00E4', false, 1, 0},
       ordinary(0x84)},
  };
}

TEST(ConsoleKeys, EachRecordIsTheKeyATtyGivesForIt) {
  // The braced list keeps the five vectors alive until the loop ends, so the references into them
  // stay valid.
  for (const auto& group : {cursorKeyCases(), functionKeyCases(), editingKeyCases(),
                            characterCases(), modifierCases()}) {
    // EXPECT rather than ASSERT, so one wrong record does not hide the others; the text tells
    // which one it was.
    for (const Case& c : group) EXPECT_EQ(consoleKeyOf(c.record), c.key) << c.what;
  }
}

// The calls add to the same list: 3 Downs, nothing for the release, nothing for Shift despite its
// count of 5, and one 'a', four keys together.
TEST(ConsoleKeys, ARepeatCountIsThatManyKeysAndKeysLetGoAreNone) {
  std::vector<KeyEvent> keys;
  appendConsoleKeys({vk::kDown, 0, true, 3, kEnhanced}, keys);
  appendConsoleKeys({vk::kDown, 0, false, 3, kEnhanced}, keys);
  appendConsoleKeys({vk::kShift, 0, true, 5, kShift}, keys);
  appendConsoleKeys({vk::kA, 'a', true, 0, 0}, keys);  // a count of 0 still typed one
  EXPECT_EQ(keys,
            (std::vector<KeyEvent>{extended('P'), extended('P'), extended('P'), ordinary('a')}));
  // appendConsoleKeys adds to what is there, so without this the size below would be 68.
  keys.clear();
  // A count of 60000 is cut to 64 keys, so one record cannot flood the list.
  appendConsoleKeys({vk::kA, 'a', true, 60000, 0}, keys);
  EXPECT_EQ(keys.size(), 64u);
}

}  // namespace
}  // namespace tv
