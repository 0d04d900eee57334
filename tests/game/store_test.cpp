#include "game/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tv {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

TEST(Store, RoundsOnceAndHoldsBeyondTheRange) {
  struct Case {
    double value;
    float stored;
  };
  const Case cases[] = {
      {1234566.5, 1234566.5f},
      {0.1, 0.1f},
      {16777217, 16777216},  // halfway between two singles: to the even one
      {16777219, 16777220},
      {-16777217, -16777216},
      {3.4028235677973366e38, kLargest},  // rounds to the largest single itself
      {1e39, kLargest},
      {-1e39, -kLargest},
      {std::numeric_limits<double>::infinity(), kLargest},
      {-std::numeric_limits<double>::infinity(), -kLargest},
      {1e-46, 0},  // below the smallest single: zero, not a stop
  };
  for (const Case& c : cases) {
    float field = 0;
    store(field, c.value);
    EXPECT_EQ(field, c.stored) << c.value;
    EXPECT_EQ(toSingle(c.value), c.stored) << c.value;
  }
}

// One assignment is worked out in double and rounded once: adding one twice to 2^24 in
// singles would lose both ones, in double they count.
TEST(Store, TheSumOfOneAssignmentIsRoundedOnlyWhenStored) {
  const float big = 16777216;
  const float one = 1;
  float inSingles = big;
  inSingles += one;
  inSingles += one;
  EXPECT_EQ(inSingles, 16777216);
  float stored = 0;
  store(stored, double(big) + one + one);
  EXPECT_EQ(stored, 16777218);
}

// A debt that grows for ever stays a number: every operation on it afterwards still works.
TEST(Store, AHeldValueStaysFiniteThroughFurtherSums) {
  float debt = kLargest;
  for (int year = 0; year < 3; ++year) store(debt, double(debt) + double(debt) * 0.1f);
  EXPECT_TRUE(std::isfinite(debt));
  store(debt, double(debt) - 1e38);
  EXPECT_LT(debt, kLargest);
}

static_assert(toSingle(0.5) == 0.5f, "usable where a constant is needed");

}  // namespace
}  // namespace tv
