/*
 * Checks the two rules behind a promotion directly on a GameState. countBigProfit adds the year's
 * book to the count if its profit is large enough, and checkPromotion compares that count with the
 * current stage. When they match, checkPromotion itself changes the rank, money, fame and stage,
 * and returns the promotion; otherwise it returns null and changes nothing.
 */
#include "career/promotion_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text/cp437.h"
#include "game/game_state.h"

namespace tv {
namespace {

TEST(BigProfitCount, CountsAProfitFromTheThresholdOn) {
  struct Case {
    float profit;
    bool counts;
  };
  // The threshold itself counts: 1100000 raises the count from 2 to 3, while 1099999 leaves it at
  // 2.
  for (const Case c : {Case{1100000, true}, Case{1099999, false}, Case{1100000.5f, true},
                       Case{5000000, true}, Case{-17000, false}, Case{0, false}}) {
    GameState state = startupState();
    state.bigProfitCount = 2;
    state.yearProfit = c.profit;
    EXPECT_EQ(countBigProfit(state), c.counts) << c.profit;
    EXPECT_EQ(state.bigProfitCount, c.counts ? 3 : 2) << c.profit;
  }
}

TEST(Promotion, FiresOnlyAtTheExactCountOfItsStage) {
  struct Case {
    float count;
    float stage;
    int step;  // 0: none
  };
  // clang-format off
  const Case cases[] = {
      {3, 0, 1}, {7, 1, 2}, {14, 2, 3},
      {2, 0, 0}, {4, 0, 0}, {7, 0, 0}, {14, 0, 0},  // a count past its stage never catches up
      {4, 1, 0}, {6, 1, 0}, {3, 1, 0}, {14, 1, 0},
      {13, 2, 0}, {15, 2, 0}, {7, 2, 0},
      {14, -1, 0}, {3, -1, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    GameState state = startupState();
    state.bigProfitCount = c.count;
    state.promotionStage = c.stage;
    const Promotion* promotion = checkPromotion(state);
    // A null result becomes 0, the table's mark for no promotion.
    EXPECT_EQ(promotion ? promotion->step : 0, c.step) << c.count << " at stage " << c.stage;
    if (c.step == 0) {
      EXPECT_EQ(state.promotionStage, c.stage);
      // The title and the 500000 are the values of a new game, so they show that a refused
      // promotion gave nothing away.
      EXPECT_EQ(state.rankTitle, "Beginner");
      EXPECT_EQ(state.money, 500000);
    }
  }
}

TEST(Promotion, GivesTheRankThePrizeAndTheFame) {
  struct Case {
    float count;
    float stage;
    float newStage;
    const char* title;
    float money;  // from 2 000 000
    float fame;   // from 5
  };
  // The prizes are 500000, 800000 and 1000000 and the fame grows by 2, 3 and 4. The last step sets
  // the stage to -1, which no count leaves.
  const Case cases[] = {
      {3, 0, 1, "Etelä-Suomen Suurin kirjakustantaja", 2500000, 7},
      {7, 1, 2, "Ylijohtaja", 2800000, 8},
      {14, 2, -1, "Suurjohtaja", 3000000, 9},
  };
  for (const Case& c : cases) {
    GameState state = startupState();
    state.bigProfitCount = c.count;
    state.promotionStage = c.stage;
    state.money = 2000000;
    state.authorFame = 5;
    // This call performs the promotion as well as reporting it, so the checks below depend on it.
    ASSERT_NE(checkPromotion(state), nullptr) << c.title;
    EXPECT_EQ(state.promotionStage, c.newStage);
    EXPECT_EQ(utf8FromCp437(state.rankTitle), c.title);
    EXPECT_EQ(state.money, c.money);
    EXPECT_EQ(state.authorFame, c.fame);
    EXPECT_EQ(state.bigProfitCount, c.count);
    // The count is unchanged but the stage has moved on: 3 at stage 1 does not match the 7 needed
    // there.
    EXPECT_EQ(checkPromotion(state), nullptr) << "a promotion happens once";
  }
}

}  // namespace
}  // namespace tv
