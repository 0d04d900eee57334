#include "sales/report_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/store.h"

namespace tv {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// A player who never repays sees the debt grow 10 % a report for ever; it must stay a
// number the bank can still show and take repayments from.
TEST(ChargeInterest, DebtNearTheSingleRangeStaysFinite) {
  GameState state = startupState();
  state.debt = kLargest * 0.95f;
  chargeInterest(state);
  EXPECT_EQ(state.debt, kLargest);
  chargeInterest(state);
  EXPECT_EQ(state.debt, kLargest);
  EXPECT_TRUE(std::isfinite(state.debt));
}

TEST(Store, RoundsOnceAndHoldsBeyondTheRange) {
  struct Case {
    double value;
    float stored;
  };
  const Case cases[] = {
      {1234566.5, 1234566.5f},
      {0.1, 0.1f},
      {1e39, kLargest},
      {-1e39, -kLargest},
      {std::numeric_limits<double>::infinity(), kLargest},
  };
  for (const Case& c : cases) {
    float field = 0;
    store(field, c.value);
    EXPECT_EQ(field, c.stored) << c.value;
  }
}

}  // namespace
}  // namespace tv
