#include "console/terminal/console_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/keys.h"
#include "console/terminal/key_parser.h"
#include "console/terminal/terminal_description.h"

namespace tv {

namespace {

namespace scan = keys::scan;
namespace vk = virtual_keys;
namespace mods = console_modifiers;

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }
constexpr KeyEvent ordinary(std::uint8_t byte) { return {KeyKind::Char, byte}; }
constexpr KeyEvent kNoKey{};

// The modifiers a key is read with, as a tty's keys tell them apart: Shift alone, Ctrl,
// Ctrl+Shift, Alt; any other mix (Alt with Ctrl or Shift) is a key with no meaning.
enum class Held : std::uint8_t { Nothing, Shift, Ctrl, CtrlShift, Alt, Other };

Held heldModifiers(std::uint32_t modifiers) {
  const bool shift = (modifiers & mods::kShift) != 0;
  const bool ctrl = (modifiers & mods::kCtrl) != 0;
  const bool alt = (modifiers & mods::kAlt) != 0;
  if (alt) return ctrl || shift ? Held::Other : Held::Alt;
  if (ctrl) return shift ? Held::CtrlShift : Held::Ctrl;
  return shift ? Held::Shift : Held::Nothing;
}

// The cursor and editing keys, also on the keypad without Num Lock: with Shift they are the
// key itself, as on the PC; Ctrl+Shift has no code of its own.
struct CursorKeyRow {
  std::uint16_t virtualKey;
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
};
// clang-format off
constexpr std::array kCursorKeys{
    CursorKeyRow{vk::kUp,     scan::kUp,       scan::kCtrlUp,       scan::kAltUp},
    CursorKeyRow{vk::kDown,   scan::kDown,     scan::kCtrlDown,     scan::kAltDown},
    CursorKeyRow{vk::kLeft,   scan::kLeft,     scan::kCtrlLeft,     scan::kAltLeft},
    CursorKeyRow{vk::kRight,  scan::kRight,    scan::kCtrlRight,    scan::kAltRight},
    CursorKeyRow{vk::kPrior,  scan::kPageUp,   scan::kCtrlPageUp,   scan::kAltPageUp},
    CursorKeyRow{vk::kNext,   scan::kPageDown, scan::kCtrlPageDown, scan::kAltPageDown},
    CursorKeyRow{vk::kHome,   scan::kHome,     scan::kCtrlHome,     scan::kAltHome},
    CursorKeyRow{vk::kEnd,    scan::kEnd,      scan::kCtrlEnd,      scan::kAltEnd},
    CursorKeyRow{vk::kInsert, scan::kInsert,   scan::kCtrlInsert,   scan::kAltInsert},
    CursorKeyRow{vk::kDelete, scan::kDelete,   scan::kCtrlDelete,   scan::kAltDelete},
    CursorKeyRow{vk::kClear,  scan::kKeypadCentre, scan::kKeypadCentre, scan::kKeypadCentre},
};
// clang-format on

// The keys that are only modifiers, or locks, or the system's: no key of their own.
// clang-format off
constexpr std::array<std::uint16_t, 15> kModifierKeys{
    vk::kShift, vk::kControl, vk::kMenu,
    0x14,                                // Caps Lock
    0x5B, 0x5C, 0x5D,                    // the Windows keys, the menu key
    0x90, 0x91,                          // Num Lock, Scroll Lock
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5,  // left and right Shift, Ctrl, Alt
};
// clang-format on

std::optional<KeyEvent> cursorKey(const ConsoleKeyRecord& record) {
  const auto* row = std::find_if(kCursorKeys.begin(), kCursorKeys.end(), [&](const auto& key) {
    return key.virtualKey == record.virtualKey;
  });
  if (row == kCursorKeys.end()) return std::nullopt;
  switch (heldModifiers(record.modifiers)) {
    case Held::Nothing:
    case Held::Shift: return extended(row->plain);
    case Held::Ctrl: return extended(row->ctrl);
    case Held::Alt:
      // Alt with the keypad's keys types a character by its code, given when Alt is let go.
      if ((record.modifiers & mods::kEnhancedKey) == 0) return kNoKey;
      return extended(row->alt);
    case Held::CtrlShift:
    case Held::Other: break;
  }
  return extended(scan::kOther);
}

// F1 to F12 as a tty's function keys are numbered: twelve plain, then Shift, Ctrl,
// Ctrl+Shift and Alt.
std::optional<KeyEvent> functionKeyOf(const ConsoleKeyRecord& record) {
  if (record.virtualKey < vk::kF1 || record.virtualKey > vk::kF12) return std::nullopt;
  const int key = record.virtualKey - vk::kF1 + 1;
  const Held held = heldModifiers(record.modifiers);
  if (held == Held::Other) return extended(scan::kOther);
  return functionKey(static_cast<int>(held) * 12 + key);
}

// Esc at once, whatever is held; Enter, Backspace and Tab as their bytes, or as the PC's
// keys with Alt (and Shift+Tab).
std::optional<KeyEvent> editingKey(const ConsoleKeyRecord& record) {
  const bool alt = heldModifiers(record.modifiers) == Held::Alt;
  switch (record.virtualKey) {
    case vk::kEscape: return ordinary(keys::byte::kEsc);
    case vk::kReturn: return alt ? extended(scan::kAltEnter) : ordinary(keys::byte::kEnter);
    case vk::kBack: return alt ? extended(scan::kAltBackspace) : ordinary(keys::byte::kBackspace);
    case vk::kTab:
      if (alt) return extended(scan::kAltTab);
      if (heldModifiers(record.modifiers) == Held::Shift) return extended(scan::kShiftTab);
      return ordinary(keys::byte::kTab);
    default: return std::nullopt;
  }
}

bool isLetterKey(std::uint16_t virtualKey) {
  return virtualKey >= vk::kA && virtualKey < vk::kA + 26;
}
bool isDigitKey(std::uint16_t virtualKey) {
  return virtualKey >= vk::k0 && virtualKey < vk::k0 + 10;
}
bool isPrintable(char16_t character) { return character >= 0x20 && character != 0x7F; }

// Alt with a letter (Shift or not) or a digit: the PC's extended key of that place on the
// keyboard; with anything else that types a character, a key with no meaning.
KeyEvent altKey(const ConsoleKeyRecord& record) {
  const bool shift = (record.modifiers & mods::kShift) != 0;
  if (isLetterKey(record.virtualKey) || (isDigitKey(record.virtualKey) && !shift)) {
    const auto name = static_cast<char>(record.virtualKey);
    for (const scan::AltRow& row : scan::kAltRows) {
      const std::size_t place = row.keys.find(name);
      if (place != std::string_view::npos) {
        return extended(static_cast<std::uint8_t>(row.first + place));
      }
    }
  }
  return record.character != 0 ? extended(scan::kOther) : kNoKey;
}

// Ctrl with a letter is its control byte (Ctrl+C is Break), Ctrl+Space NUL; another key
// with Ctrl is what it types (the layout's own control characters, Ctrl+[ as Esc).
KeyEvent ctrlKey(const ConsoleKeyRecord& record) {
  if (isLetterKey(record.virtualKey)) {
    return keyOfCharacter(static_cast<char32_t>(record.virtualKey - vk::kA + 1));
  }
  if (record.virtualKey == vk::kSpace) return extended(scan::kCtrlAt);
  return record.character != 0 ? keyOfCharacter(record.character) : kNoKey;
}

KeyEvent keyDownOf(const ConsoleKeyRecord& record) {
  if (std::find(kModifierKeys.begin(), kModifierKeys.end(), record.virtualKey) !=
      kModifierKeys.end()) {
    return kNoKey;
  }
  if (const auto key = cursorKey(record)) return *key;
  if (const auto key = functionKeyOf(record)) return *key;
  if (const auto key = editingKey(record)) return *key;
  const bool ctrl = (record.modifiers & mods::kCtrl) != 0;
  const bool alt = (record.modifiers & mods::kAlt) != 0;
  // AltGr is Ctrl and Alt together: the character it types (@, the braces, the backslash);
  // where it types none, Ctrl+Alt with a letter is a key with no meaning, as on a tty.
  if (ctrl && alt) {
    if (isPrintable(record.character)) return keyOfCharacter(record.character);
    return isLetterKey(record.virtualKey) ? extended(scan::kOther) : kNoKey;
  }
  if (alt) return altKey(record);
  if (ctrl) return ctrlKey(record);
  return record.character != 0 ? keyOfCharacter(record.character) : kNoKey;
}

// A held key repeats as its records' count says; more than a screenful at once is no more
// than a screenful.
constexpr int kMostRepeats = 64;

}  // namespace

KeyEvent consoleKeyOf(const ConsoleKeyRecord& record) {
  // A character typed by its code on the keypad comes with Alt let go.
  if (!record.keyDown) {
    return record.virtualKey == vk::kMenu && record.character != 0
               ? keyOfCharacter(record.character)
               : kNoKey;
  }
  return keyDownOf(record);
}

void appendConsoleKeys(const ConsoleKeyRecord& record, std::vector<KeyEvent>& keys) {
  const KeyEvent key = consoleKeyOf(record);
  if (key.kind == KeyKind::None) return;
  const int times = record.keyDown ? std::clamp<int>(record.repeatCount, 1, kMostRepeats) : 1;
  keys.insert(keys.end(), static_cast<std::size_t>(times), key);
}

}  // namespace tv
