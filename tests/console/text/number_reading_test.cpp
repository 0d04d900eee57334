/*
 * Checks how text becomes a single-precision number in two stages: leadingNumber finds the longest
 * number at the start of a text, and nearestSingle rounds its decimal value to a float. read joins
 * the two for the tests that care only about the value. Fixed cases cover the rounding edges, and
 * random texts are compared with strtof. numberOfItem is tested apart, because it turns text
 * without a number into 0 and holds an overflow at the largest finite float instead of giving
 * infinity.
 */
#include "console/text/number_reading.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace tv {
namespace {

float read(const std::string& text) {
  const auto number = leadingNumber(text);
  EXPECT_TRUE(number.has_value()) << text;
  // NAN equals nothing, so after a text without a number the caller's comparison fails too, and
  // the empty optional is not dereferenced.
  return number ? nearestSingle(number->number) : NAN;
}

TEST(NumberReading, LeadingNumberTakesTheLongestNumber) {
  struct Case {
    const char* text;
    std::size_t length;  // 0: no number
  };
  // An exponent counts only if a digit follows it: "1E+" ends after 1 character and "2.5E-x" after
  // 3. D marks an exponent as E does. Spaces are not skipped, so " 1" holds no number.
  const Case cases[] = {
      {"12", 2}, {"-1.5E+07", 8}, {"+.5", 3},    {"5.", 2},    {"1D-3x", 4}, {"1e5", 3},
      {"1E", 1}, {"1E+", 1},      {"2.5E-x", 3}, {"12abc", 2}, {"1.2.3", 3}, {"", 0},
      {"-", 0},  {".", 0},        {"+.E5", 0},   {"abc", 0},   {" 1", 0},    {"1 000", 1},
  };
  for (const Case& c : cases) {
    const auto number = leadingNumber(c.text);
    EXPECT_EQ(number ? number->length : 0, c.length) << c.text;
  }
}

TEST(NumberReading, ValuesAreTheNearestSingle) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"0", 0.0f},
      {"-0", -0.0f},
      {"000.000E+99999", 0.0f},
      {"1900", 1900.0f},
      {"-250.5", -250.5f},
      {".1", 0.1f},
      {"1E+07", 1e7f},
      {"1.234568E+07", 12345680.0f},
      {"1.5E-07", 1.5e-7f},
      {"16777217", 16777216.0f},  // halfway: to the even neighbour
      {"16777219", 16777220.0f},  // halfway: to the even neighbour, upwards
      {"16777217.000000000000000000000000000000001", 16777218.0f},
      {"3.402823E+38", 3.402823e38f},
      {"3.4028235677973366E+38", FLT_MAX},   // just below the halfway point to 2^128
      {"3.4028235677973367E+38", INFINITY},  // just past it
      {"1E+39", INFINITY},
      {"-1E+99999", -INFINITY},
      {"1.17549435E-38", FLT_MIN},
      {"1.401298E-45", FLT_TRUE_MIN},
      {"7.0064923216240853E-46", 0.0f},  // below half the smallest step
      {"7.0064923216240854E-46", FLT_TRUE_MIN},
      {"1E-46", 0.0f},
      {"-1E-99999", -0.0f},
  };
  for (const Case& c : cases) {
    const float value = read(c.text);
    EXPECT_EQ(value, c.value) << c.text;
    // 0.0f == -0.0f holds, so the comparison above would accept a lost sign; signbit tells "-0"
    // and "-1E-99999" from plain zero.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
  }
}

// Many digits: only the first ones and whether any of the rest is nonzero can matter.
TEST(NumberReading, LongDigitStringsStayExact) {
  const std::string half = "16777217";
  EXPECT_EQ(read(half + "." + std::string(500, '0')), 16777216.0f);
  EXPECT_EQ(read(half + "." + std::string(500, '0') + "1"), 16777218.0f);
  // The 1 is the 1001st decimal, so E+1001 makes the value exactly 1: leading zeros are not
  // significant digits, but they must still shift the exponent.
  EXPECT_EQ(read("0." + std::string(1000, '0') + "1E+1001"), 1.0f);
  EXPECT_EQ(read(std::string(300, '9')), INFINITY);
}

// The C library's reading is correctly rounded on this platform: the two agree on random
// decimal texts, on the exact halfway points between neighbouring singles and next to them.
TEST(NumberReading, AgreesWithTheCorrectlyRoundedCLibrary) {
  std::mt19937 random(15);
  const auto agree = [](const std::string& text) {
    EXPECT_EQ(read(text), std::strtof(text.c_str(), nullptr)) << text;
  };
  for (int i = 0; i < 4000; ++i) {
    std::uniform_int_distribution<int> digits(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-60, 45);
    std::string text;
    for (int d = digits(random); d > 0; --d) text += static_cast<char>('0' + digit(random));
    agree(text + "e" + std::to_string(exponent(random)));
  }
  for (int i = 0; i < 4000; ++i) {
    // 0x7f7fffff is the bit pattern of FLT_MAX, so the range covers the finite singles from zero
    // up, those below the normal range included.
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffu);
    float low = 0;
    const std::uint32_t pattern = bits(random);
    static_assert(sizeof low == sizeof pattern);
    std::memcpy(&low, &pattern, sizeof low);
    // The midpoint of two neighbouring finite singles needs one bit more than a float has, so a
    // double holds it exactly.
    const double midpoint = (double(low) + double(std::nextafter(low, INFINITY))) / 2;
    char text[800];
    for (const double value :
         {midpoint, std::nextafter(midpoint, 0.0), std::nextafter(midpoint, INFINITY)}) {
      std::snprintf(text, sizeof text, "%.760e", value);  // exact
      agree(text);
    }
  }
}

TEST(NumberReading, FileItemsReadTheirLeadingNumberAndHoldTheRange) {
  EXPECT_EQ(numberOfItem("12abc"), 12.0f);
  EXPECT_EQ(numberOfItem("-1.5E"), -1.5f);
  EXPECT_EQ(numberOfItem("abc"), 0.0f);
  EXPECT_EQ(numberOfItem(""), 0.0f);
  EXPECT_EQ(numberOfItem("1E+39"), FLT_MAX);
  EXPECT_EQ(numberOfItem("-1E+39"), -FLT_MAX);
  EXPECT_EQ(numberOfItem("1E-50"), 0.0f);
}

}  // namespace
}  // namespace tv
