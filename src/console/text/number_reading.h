#pragma once
// One way from decimal text to a single-precision value, for typed answers and for the
// numbers in text files alike: locale-free and correctly rounded (the nearest float, ties
// to even), whatever the standard library offers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// A decimal number taken apart: its value is digits x 10^exponent.
struct NumberText {
  bool negative = false;
  std::string digits;  // the integer and fraction digits, without the point
  long exponent = 0;
};

struct LeadingNumber {
  NumberText number;
  std::size_t length = 0;  // how many characters of the text it took
};

// The longest leading part of the text that is a number: an optional sign, digits with at
// most one point (at least one digit), then an exponent (E or D, optional sign, digits) if
// it has digits. Nothing when the text does not start that way.
std::optional<LeadingNumber> leadingNumber(std::string_view text);

// The nearest single-precision value, ties to even; infinity (with the number's sign) when
// it rounds past the largest single.
float nearestSingle(const NumberText& number);

// A number item of a text file: the number it starts with, 0 when it starts with none (a
// damaged file still reads); a value past the single range is held at the largest.
float numberOfItem(std::string_view item);

}  // namespace tv
