#pragma once
// The Windows console's key records as the keys the game sees, the same keys a tty gives for
// the same keystrokes: the cursor and editing keys, F1 to F12 with Shift, Ctrl or Alt, and
// Alt with a letter or a digit as the PC's extended keys; Esc, Enter, Backspace and Tab as
// their bytes; Ctrl with a letter as its control byte (Ctrl+C as Break); every other key by
// the character it types, converted to CP437. Plain data in, so that it needs no console and
// is tested everywhere; the console terminal copies each record's fields into one.

#include <cstdint>
#include <vector>

#include "console/terminal.h"

namespace tv {

// One key record, its fields as the console gives them.
struct ConsoleKeyRecord {
  std::uint16_t virtualKey = 0;
  char16_t character = 0;  // the UTF-16 code unit the key types, 0 for none
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint32_t modifiers = 0;  // the console's control-key state, below
};

// The bits of the console's control-key state, with the console's own values.
namespace console_modifiers {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
inline constexpr std::uint32_t kNumLock = 0x0020;
inline constexpr std::uint32_t kScrollLock = 0x0040;
inline constexpr std::uint32_t kCapsLock = 0x0080;
inline constexpr std::uint32_t kEnhancedKey = 0x0100;
inline constexpr std::uint32_t kAlt = kLeftAlt | kRightAlt;
inline constexpr std::uint32_t kCtrl = kLeftCtrl | kRightCtrl;
}  // namespace console_modifiers

// The virtual key codes the table names, with the console's own values.
namespace virtual_keys {
inline constexpr std::uint16_t kBack = 0x08;
inline constexpr std::uint16_t kTab = 0x09;
inline constexpr std::uint16_t kClear = 0x0C;  // keypad 5 without Num Lock
inline constexpr std::uint16_t kReturn = 0x0D;
inline constexpr std::uint16_t kShift = 0x10;
inline constexpr std::uint16_t kControl = 0x11;
inline constexpr std::uint16_t kMenu = 0x12;  // Alt
inline constexpr std::uint16_t kEscape = 0x1B;
inline constexpr std::uint16_t kSpace = 0x20;
inline constexpr std::uint16_t kPrior = 0x21;  // Page Up
inline constexpr std::uint16_t kNext = 0x22;   // Page Down
inline constexpr std::uint16_t kEnd = 0x23;
inline constexpr std::uint16_t kHome = 0x24;
inline constexpr std::uint16_t kLeft = 0x25;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kRight = 0x27;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint16_t kInsert = 0x2D;
inline constexpr std::uint16_t kDelete = 0x2E;
inline constexpr std::uint16_t k0 = 0x30;   // the digits' keys, '0' to '9'
inline constexpr std::uint16_t kA = 0x41;   // the letters' keys, 'A' to 'Z'
inline constexpr std::uint16_t kF1 = 0x70;  // F1 to F12 in a row
inline constexpr std::uint16_t kF12 = 0x7B;
}  // namespace virtual_keys

// The keys one record gives, appended to `keys`: none for a key released, a modifier key on
// its own, or a key that types nothing the game has; a repeat count as that many keys.
void appendConsoleKeys(const ConsoleKeyRecord& record, std::vector<KeyEvent>& keys);

// The one key a record stands for (its repeat count aside); KeyKind::None for none.
KeyEvent consoleKeyOf(const ConsoleKeyRecord& record);

}  // namespace tv
