#include "console/text/number_reading.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "console/text/big_unsigned.h"

namespace tv {

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool isSign(char ch) { return ch == '-' || ch == '+'; }
bool isExponentLetter(char ch) {
  return std::string_view("EeDd").find(ch) != std::string_view::npos;
}

// Exponents past this are held here: the value is far outside the single range either way.
constexpr long kExponentLimit = 100000;

// A single holds 24 significant bits; its smallest step is 2^-149.
constexpr int kSingleBits = 24;
constexpr int kSmallestStepExponent = -149;

// Decimal exponents of the first digit beyond which the value is infinite or zero in single
// precision: 1E+39 is past the largest single, below 1E-46 rounds to zero.
constexpr long kLargestLeadingExponent = 38;
constexpr long kSmallestLeadingExponent = -46;

// Every halfway point between two singles has fewer significant digits than this, so the
// digits after it only matter as "some more", which one nonzero digit keeps.
constexpr std::size_t kSignificantDigits = 200;

// The exponent part, if the text at `at` is one with digits; `at` moves past it.
std::optional<long> exponentAt(std::string_view text, std::size_t& at) {
  std::size_t i = at;
  if (i >= text.size() || !isExponentLetter(text[i])) return std::nullopt;
  ++i;
  bool negative = false;
  if (i < text.size() && isSign(text[i])) negative = text[i++] == '-';
  if (i >= text.size() || !isDigit(text[i])) return std::nullopt;
  long exponent = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    exponent = std::min(kExponentLimit, exponent * 10 + (text[i] - '0'));
  }
  at = i;
  return negative ? -exponent : exponent;
}

// Drops leading and trailing zeros, keeping the value; a zero ends with no digits.
void trimZeros(NumberText& number) {
  const std::size_t first = number.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    number.digits.clear();
    return;
  }
  const std::size_t last = number.digits.find_last_not_of('0');
  number.exponent += static_cast<long>(number.digits.size() - last - 1);
  number.digits = number.digits.substr(first, last - first + 1);
}

// Keeps the first significant digits and one nonzero digit for all the rest: the trimmed
// digits end in a nonzero one, so anything dropped is more than nothing.
void limitDigits(NumberText& number) {
  if (number.digits.size() <= kSignificantDigits) return;
  number.exponent += static_cast<long>(number.digits.size() - kSignificantDigits - 1);
  number.digits.resize(kSignificantDigits);
  number.digits += '1';
}

// The value as the fraction numerator / denominator.
struct Fraction {
  BigUnsigned numerator;
  BigUnsigned denominator{1};
};

Fraction fractionOf(const NumberText& number) {
  Fraction fraction;
  for (const char digit : number.digits) {
    fraction.numerator.multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
  }
  if (number.exponent >= 0) {
    fraction.numerator.multiplyByPower(10, static_cast<int>(number.exponent));
  } else {
    fraction.denominator.multiplyByPower(10, static_cast<int>(-number.exponent));
  }
  return fraction;
}

// The value / 2^binaryExponent, rounded to the nearest whole number, ties to even.
std::uint64_t roundedSteps(const Fraction& value, int binaryExponent) {
  BigUnsigned remainder = value.numerator;
  BigUnsigned divisor = value.denominator;
  if (binaryExponent >= 0) {
    divisor.shiftLeft(binaryExponent);
  } else {
    remainder.shiftLeft(-binaryExponent);
  }
  std::uint64_t steps = divideWithSmallQuotient(remainder, divisor);
  remainder.shiftLeft(1);
  const int half = compare(remainder, divisor);
  if (half > 0 || (half == 0 && (steps & 1) != 0)) ++steps;
  return steps;
}

float nearestMagnitude(const NumberText& number) {
  const long leading = number.exponent + static_cast<long>(number.digits.size()) - 1;
  if (leading > kLargestLeadingExponent) return INFINITY;
  if (leading < kSmallestLeadingExponent) return 0.0f;
  const Fraction value = fractionOf(number);
  // The value lies in [2^(k-1), 2^(k+1)): scaled by 2^-(k-24) it has 24 or 25 bits.
  const int k = value.numerator.bitLength() - value.denominator.bitLength();
  int binaryExponent = std::max(k - kSingleBits, kSmallestStepExponent);
  std::uint64_t steps = roundedSteps(value, binaryExponent);
  if (steps > (std::uint64_t{1} << kSingleBits)) {
    ++binaryExponent;
    steps = roundedSteps(value, binaryExponent);
  }
  // At most 2^24 steps, so the conversion is exact; past the largest single it is infinite.
  return std::ldexp(static_cast<float>(steps), binaryExponent);
}

}  // namespace

std::optional<LeadingNumber> leadingNumber(std::string_view text) {
  LeadingNumber leading;
  NumberText& number = leading.number;
  std::size_t i = 0;
  if (i < text.size() && isSign(text[i])) number.negative = text[i++] == '-';
  while (i < text.size() && isDigit(text[i])) number.digits += text[i++];
  std::size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && isDigit(text[i]); ++i, ++fractionDigits) number.digits += text[i];
  }
  if (number.digits.empty()) return std::nullopt;
  number.exponent = exponentAt(text, i).value_or(0) - static_cast<long>(fractionDigits);
  leading.length = i;
  return leading;
}

float nearestSingle(const NumberText& number) {
  NumberText exact = number;
  trimZeros(exact);
  float magnitude = 0.0f;
  if (!exact.digits.empty()) {
    limitDigits(exact);
    magnitude = nearestMagnitude(exact);
  }
  return number.negative ? -magnitude : magnitude;
}

float numberOfItem(std::string_view item) {
  const std::optional<LeadingNumber> number = leadingNumber(item);
  if (!number) return 0.0f;
  const float value = nearestSingle(number->number);
  if (std::isinf(value)) return std::copysign(FLT_MAX, value);
  return value;
}

}  // namespace tv
