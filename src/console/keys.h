#pragma once
// The key encoding every screen compares with: an ordinary key is one character (its CP437
// byte), an extended key is NUL followed by its PC scan letter. Defined here once, for the
// console, both terminals and the screens.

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
