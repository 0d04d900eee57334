/*
 * Turns a float or double into text through its exact decimal expansion, so that no rounding
 * happens before the intended one. The value's magnitude becomes a digit string and an exponent,
 * is rounded to the precision, and is then written in plain or exponent notation depending on how
 * many places it needs.
 */
#include "console/text/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "console/text/big_unsigned.h"

namespace tv {

namespace {

// The value's significant digits and the decimal exponent of the first one, exact. A
// finite value is m x 2^e with whole m; for e < 0 that is m x 5^-e / 10^-e, so the digits
// of a whole number give every digit of the expansion.
struct ExactDigits {
  std::string digits;
  int exponent = 0;
};

// Needs a finite, nonzero magnitude. For 0.5f the mantissa is 2^23 with binary exponent -24; times
// 5^24 that is a 5 and 23 zeros, and 24 digits with scale -24 give exponent -1.
template <typename Real>
ExactDigits exactDigits(Real magnitude) {
  constexpr int kMantissaBits = std::numeric_limits<Real>::digits;
  int binaryExponent = 0;
  const Real fraction = std::frexp(magnitude, &binaryExponent);
  BigUnsigned whole(static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits)));
  binaryExponent -= kMantissaBits;
  int decimalScale = 0;
  if (binaryExponent >= 0) {
    whole.shiftLeft(binaryExponent);
  } else {
    whole.multiplyByPower(5, -binaryExponent);
    decimalScale = binaryExponent;
  }
  ExactDigits exact;
  exact.digits = whole.decimalDigits();
  exact.exponent = static_cast<int>(exact.digits.size()) - 1 + decimalScale;
  return exact;
}

// Rounds to `precision` significant digits, half up, and drops trailing zeros.
void roundHalfUp(ExactDigits& value, int precision) {
  const auto keep = static_cast<std::size_t>(precision);
  // One digit settles the rounding, because the digits are exact and a half goes up.
  const bool up = value.digits.size() > keep && value.digits[keep] >= '5';
  value.digits.resize(std::min(value.digits.size(), keep));
  if (up) {
    std::size_t i = value.digits.size();
    while (i > 0 && value.digits[i - 1] == '9') value.digits[--i] = '0';
    // All kept digits were nines: 99.99 to three digits becomes 000, then 100, with the exponent
    // raised from 1 to 2.
    if (i == 0) {
      value.digits.insert(value.digits.begin(), '1');
      value.digits.pop_back();
      ++value.exponent;
    } else {
      ++value.digits[i - 1];
    }
  }
  while (value.digits.size() > 1 && value.digits.back() == '0') value.digits.pop_back();
}

// The point falls by the scale: "19" with 2 is 1900, "2505" with -1 is 250.5, and "1" with -1 is
// .1, without a zero before the point.
std::string plainNotation(const std::string& digits, int scale) {
  // The value is digits x 10^scale.
  const int length = static_cast<int>(digits.size());
  if (scale >= 0) return digits + std::string(static_cast<std::size_t>(scale), '0');
  const int integerLength = length + scale;
  if (integerLength > 0) {
    return digits.substr(0, static_cast<std::size_t>(integerLength)) + "." +
           digits.substr(static_cast<std::size_t>(integerLength));
  }
  return "." + std::string(static_cast<std::size_t>(-integerLength), '0') + digits;
}

std::string exponentNotation(const std::string& digits, int exponent, char letter) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  text += letter;
  text += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  // Exponents have at least two digits, as in 1E+07.
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

template <typename Real>
std::string format(Real value, int precision, char exponentLetter) {
  const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
  // Catches negative zero too, and keeps zero away from exactDigits.
  if (value == 0) return " 0";
  if (!std::isfinite(value)) return sign + (std::isnan(value) ? "NAN" : "INF");
  ExactDigits rounded = exactDigits(std::fabs(value));
  roundHalfUp(rounded, precision);
  const int length = static_cast<int>(rounded.digits.size());
  const int scale = rounded.exponent - (length - 1);
  // Plain notation must fit the precision on both sides of the point. With 7 digits, 1000000 has
  // length 1 and scale 6 and stays plain; 10000000 reaches 8 and becomes 1E+07. 0.012345678 rounds
  // to scale -8 and becomes 1.234568E-02.
  if (std::abs(scale) <= precision && length + scale <= precision) {
    return sign + plainNotation(rounded.digits, scale);
  }
  return sign + exponentNotation(rounded.digits, rounded.exponent, exponentLetter);
}

}  // namespace

std::string formatNumber(float value) { return format(value, 7, 'E'); }

std::string formatNumber(double value) { return format(value, 16, 'D'); }

}  // namespace tv
