#pragma once
// The one text form of every number the game shows or stores: a sign character, at most 7
// significant digits (16 for a double), exponent form from ten million on. Rounding works
// on the exact decimal expansion of the stored value and rounds half up.

#include <string>

namespace tv {

// " 1900", "-250.5", " .1", " 1E+07": sign character and digits, without the trailing space
// that printing adds.
std::string formatNumber(float value);
std::string formatNumber(double value);  // 16 digits and "D" for the exponent

}  // namespace tv
