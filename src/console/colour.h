#pragma once
// The sixteen text colours on black, numbered the PC way, and the console's two row modes.

#include <cstdint>

namespace tv {

enum class Colour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

// The colour of a stored colour number (the low four bits, as the console takes them).
constexpr Colour colourNumbered(int number) { return static_cast<Colour>(number & 0x0F); }
constexpr int numberOf(Colour colour) { return static_cast<int>(colour); }

enum class LineMode : std::uint8_t { Rows25 = 25, Rows50 = 50 };

constexpr int rowsOf(LineMode mode) { return static_cast<int>(mode); }

}  // namespace tv
