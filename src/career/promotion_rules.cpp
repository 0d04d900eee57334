#include "career/promotion_rules.h"

namespace tv {

bool countBigProfit(GameState& state) {
  if (double(state.yearProfit) < kBigProfit) return false;
  state.bigProfitCount = static_cast<float>(double(state.bigProfitCount) + 1);
  return true;
}

const Promotion* checkPromotion(GameState& state) {
  for (const Promotion& promotion : kPromotions) {
    if (state.bigProfitCount != promotion.count || state.promotionStage != promotion.fromStage)
      continue;
    state.money = static_cast<float>(double(state.money) + promotion.prize);
    state.authorFame = static_cast<float>(double(state.authorFame) + promotion.fame);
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
