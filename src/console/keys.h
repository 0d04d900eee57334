#pragma once
// The key encoding every screen compares with: an ordinary key is one character (its CP437
// byte), an extended key is NUL followed by its PC scan letter. Defined here once, for the
// console, both terminals and the screens.

#include <array>
#include <cstdint>
#include <string_view>

namespace tv::keys {

// The scan letters of the extended keys, as they follow the NUL.
namespace scan {
inline constexpr std::uint8_t kUp = 'H';
inline constexpr std::uint8_t kDown = 'P';
inline constexpr std::uint8_t kLeft = 'K';
inline constexpr std::uint8_t kRight = 'M';
inline constexpr std::uint8_t kPageUp = 'I';
inline constexpr std::uint8_t kPageDown = 'Q';
inline constexpr std::uint8_t kHome = 'G';
inline constexpr std::uint8_t kEnd = 'O';
inline constexpr std::uint8_t kInsert = 'R';
inline constexpr std::uint8_t kDelete = 'S';
inline constexpr std::uint8_t kF1 = ';';  // F1 to F10 are ';' to 'D' in a row
inline constexpr std::uint8_t kF10 = 'D';
inline constexpr std::uint8_t kF11 = 0x85;  // F11 and F12 come later, in pairs: 0x85 0x86
// The function keys with a modifier, F1 to F10 in a row from these, F11 and F12 as a pair.
inline constexpr std::uint8_t kShiftF1 = 'T';
inline constexpr std::uint8_t kCtrlF1 = '^';
inline constexpr std::uint8_t kAltF1 = 'h';
inline constexpr std::uint8_t kShiftF11 = 0x87;
inline constexpr std::uint8_t kCtrlF11 = 0x89;
inline constexpr std::uint8_t kAltF11 = 0x8B;
inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kKeypadCentre = 'L';  // keypad 5 without Num Lock
inline constexpr std::uint8_t kCtrlAt = 0x03;       // Ctrl+@ (Ctrl+Space): NUL as a key
// The cursor keys with Ctrl.
inline constexpr std::uint8_t kCtrlUp = 0x8D;
inline constexpr std::uint8_t kCtrlDown = 0x91;
inline constexpr std::uint8_t kCtrlLeft = 's';
inline constexpr std::uint8_t kCtrlRight = 't';
inline constexpr std::uint8_t kCtrlHome = 'w';
inline constexpr std::uint8_t kCtrlEnd = 'u';
inline constexpr std::uint8_t kCtrlPageUp = 0x84;
inline constexpr std::uint8_t kCtrlPageDown = 'v';
inline constexpr std::uint8_t kCtrlInsert = 0x92;
inline constexpr std::uint8_t kCtrlDelete = 0x93;
// The cursor keys with Alt.
inline constexpr std::uint8_t kAltUp = 0x98;
inline constexpr std::uint8_t kAltDown = 0xA0;
inline constexpr std::uint8_t kAltLeft = 0x9B;
inline constexpr std::uint8_t kAltRight = 0x9D;
inline constexpr std::uint8_t kAltHome = 0x97;
inline constexpr std::uint8_t kAltEnd = 0x9F;
inline constexpr std::uint8_t kAltPageUp = 0x99;
inline constexpr std::uint8_t kAltPageDown = 0xA1;
inline constexpr std::uint8_t kAltInsert = 0xA2;
inline constexpr std::uint8_t kAltDelete = 0xA3;
// Alt with a letter or a digit. The PC numbers the letter keys by their place on the
// keyboard, a row at a time, and the digits 1 to 9 and 0 in a row of their own.
inline constexpr std::uint8_t kAltQ = 0x10;  // Alt+Q to Alt+P
inline constexpr std::uint8_t kAltA = 0x1E;  // Alt+A to Alt+L
inline constexpr std::uint8_t kAltZ = 0x2C;  // Alt+Z to Alt+M
inline constexpr std::uint8_t kAlt1 = 0x78;  // Alt+1 to Alt+9, then Alt+0
struct AltRow {
  std::string_view keys;  // the keys in a row, as their upper-case characters
  std::uint8_t first;     // the scan letter of the first; the others follow in order
};
inline constexpr std::array kAltRows = {
    AltRow{"QWERTYUIOP", kAltQ},
    AltRow{"ASDFGHJKL", kAltA},
    AltRow{"ZXCVBNM", kAltZ},
    AltRow{"1234567890", kAlt1},
};
// The editing keys with Alt.
inline constexpr std::uint8_t kAltBackspace = 0x0E;
inline constexpr std::uint8_t kAltEnter = 0x1C;
inline constexpr std::uint8_t kAltTab = 0xA5;
// A key the PC keyboard has no scan code for (a terminal's own extra keys, a sequence the
// terminal's description does not name, Alt with any other character): still a key.
inline constexpr std::uint8_t kOther = 0x00;
}  // namespace scan

// The bytes of the ordinary keys the game gives a meaning.
namespace byte {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kDelete = 127;
}  // namespace byte

namespace detail {
template <std::uint8_t Letter>
inline constexpr char kExtended[2] = {'\0', static_cast<char>(Letter)};
template <std::uint8_t Byte>
inline constexpr char kOrdinary[1] = {static_cast<char>(Byte)};
}  // namespace detail

// Keys as pollKey returns them.
inline constexpr std::string_view kEnter{detail::kOrdinary<byte::kEnter>, 1};
inline constexpr std::string_view kEsc{detail::kOrdinary<byte::kEsc>, 1};
inline constexpr std::string_view kUp{detail::kExtended<scan::kUp>, 2};
inline constexpr std::string_view kDown{detail::kExtended<scan::kDown>, 2};
inline constexpr std::string_view kLeft{detail::kExtended<scan::kLeft>, 2};
inline constexpr std::string_view kRight{detail::kExtended<scan::kRight>, 2};
inline constexpr std::string_view kPageUp{detail::kExtended<scan::kPageUp>, 2};
inline constexpr std::string_view kPageDown{detail::kExtended<scan::kPageDown>, 2};

}  // namespace tv::keys
