/*
 * Counts big profits and turns the count into promotions by looking up rows of kPromotions.
 */
#include "career/promotion_rules.h"

#include "game/store.h"

namespace tv {

bool countBigProfit(GameState& state) {
  if (double(state.yearProfit) < kBigProfit) return false;
  store(state.bigProfitCount, double(state.bigProfitCount) + 1);
  return true;
}

const Promotion* checkPromotion(GameState& state) {
  for (const Promotion& promotion : kPromotions) {
    // Both values must match, so a promotion does not repeat: count 3 at stage 0 leads to stage 1,
    // and asking again with count 3 finds no row starting from stage 1.
    if (state.bigProfitCount != promotion.count || state.promotionStage != promotion.fromStage)
      continue;
    store(state.money, double(state.money) + promotion.prize);
    store(state.authorFame, double(state.authorFame) + promotion.fame);
    state.promotionStage = promotion.toStage;
    state.rankTitle = promotion.rankTitle;
    return &promotion;
  }
  return nullptr;
}

const Promotion* promotionReaching(float stage) {
  for (const Promotion& promotion : kPromotions) {
    if (promotion.toStage == stage) return &promotion;
  }
  return nullptr;
}

}  // namespace tv
