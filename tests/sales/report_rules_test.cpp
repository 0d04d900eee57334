#include "sales/report_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// Once a report: the colour moves on, the debt grows by the year's interest and a big
// profit is counted; a small profit is not.
TEST(CloseYearBeforeKeys, ColourInterestAndTheBigProfitCount) {
  struct Case {
    float profit;
    float countAfter;
  };
  for (const Case c : {Case{1100000, 4}, Case{1099999, 3}, Case{-5000, 3}}) {
    GameState state = startupState();
    state.reportColour = 14;
    state.yearProfit = c.profit;
    state.bigProfitCount = 3;
    EXPECT_EQ(closeYearBeforeKeys(state), colourNumbered(1)) << c.profit;
    EXPECT_EQ(state.reportColour, 1);
    EXPECT_EQ(state.debt, 1100000);
    EXPECT_EQ(state.bigProfitCount, c.countAfter) << c.profit;
  }
}

// A promotion that is due comes first and is carried out; the completion is tested only
// when none was due, so the highest rank completes a game on a later key at the earliest.
TEST(CloseYearAfterKey, APromotionBeforeTheCompletion) {
  struct Case {
    const char* name;
    float count;
    float stage;
    float money;
    float debt;
    CareerAfterKey after;
    float stageAfter;
  };
  const Case cases[] = {
      {"nothing due", 2, 0, 500000, 1000000, CareerAfterKey::None, 0},
      {"the first promotion", 3, 0, 500000, 1000000, CareerAfterKey::Promoted, 1},
      {"a promotion and the money", 3, 0, 30000000, 0, CareerAfterKey::Promoted, 1},
      {"the highest rank without debt", 14, 2, 0, 0, CareerAfterKey::Promoted, -1},
      {"the highest rank reached before", 14, -1, 0, 0, CareerAfterKey::Completed, -1},
      {"the money without debt", 5, 1, 25000000, 0, CareerAfterKey::Completed, 1},
      {"the money with one lati of debt", 5, 1, 25000000, 1, CareerAfterKey::None, 1},
  };
  for (const Case& c : cases) {
    GameState state = startupState();
    state.bigProfitCount = c.count;
    state.promotionStage = c.stage;
    state.money = c.money;
    state.debt = c.debt;
    EXPECT_EQ(closeYearAfterKey(state), c.after) << c.name;
    EXPECT_EQ(state.promotionStage, c.stageAfter) << c.name;
    EXPECT_EQ(closeYearAfterKey(state) == CareerAfterKey::Promoted, false)
        << c.name << ": a promotion happens once";
  }
}

}  // namespace
}  // namespace tv
