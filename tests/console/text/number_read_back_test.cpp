// What the number format prints reads back through the number parser within the format's
// seven digits: the save files store numbers as printed. The fuzzer checks it for every
// value it reaches; these are the edges.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <variant>

#include "console/text/answer_parse.h"
#include "console/text/number_format.h"

namespace tv {
namespace {

float readBack(float value) {
  const auto answer = parseNumberAnswer(formatNumber(value));
  EXPECT_TRUE(std::holds_alternative<float>(answer)) << formatNumber(value);
  return std::holds_alternative<float>(answer) ? std::get<float>(answer) : NAN;
}

TEST(NumberReadBack, TheLargestValuesReadBackWithoutOverflow) {
  // A value held at the largest single prints as 3.402823E+38, below it: never "Overflow".
  EXPECT_EQ(formatNumber(FLT_MAX), " 3.402823E+38");
  EXPECT_NEAR(readBack(FLT_MAX), FLT_MAX, FLT_MAX * 6e-7);
  EXPECT_NEAR(readBack(-FLT_MAX), -FLT_MAX, FLT_MAX * 6e-7);
}

// Found by the fuzzer: below the normal range a float holds fewer than seven digits, so the
// printed " 1E-38" of 1.0000002E-38 reads back one step lower. Within the format's
// precision; printing and reading is not a fixed point there.
TEST(NumberReadBack, BelowTheNormalRangeOneStepIsLost) {
  const float tiny = std::nextafter(1e-38f, 1.0f);
  EXPECT_EQ(formatNumber(tiny), " 1E-38");
  EXPECT_EQ(readBack(tiny), std::nextafter(tiny, 0.0f));
  EXPECT_EQ(readBack(FLT_TRUE_MIN), FLT_TRUE_MIN);
}

TEST(NumberReadBack, OrdinaryValuesReadBackWithinSevenDigits) {
  for (const float value :
       {1900.0f, -250.5f, 0.1f, 12345678.0f, 0.00000015f, 1.1e6f, 16777217.0f, -3.3333333e-20f}) {
    EXPECT_NEAR(readBack(value), value, std::fabs(value) * 6e-7) << formatNumber(value);
  }
}

}  // namespace
}  // namespace tv
