#pragma once
// Every game value is a single-precision float. The arithmetic of one assignment is done in
// double and rounded to float once, when stored: float + float would round after every
// operation, and that is not the same game.

#include <limits>

namespace tv {

// The single nearest to `value`. A result beyond the single range is held at the largest
// single of its sign, so that every stored value stays finite: a debt that grows for ever
// would otherwise become infinite, and no repayment or loan could ever change it again.
constexpr float toSingle(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (value > kLargest) return std::numeric_limits<float>::max();
  if (value < -kLargest) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

// Rounds the double result into its float field.
constexpr void store(float& field, double value) { field = toSingle(value); }

}  // namespace tv
