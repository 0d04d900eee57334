#include "career/completion_rules.h"

#include "career/promotion_rules.h"

namespace tv {

bool checkCompletion(const GameState& state) {
  if (state.debt != 0) return false;
  return state.promotionStage == kHighestStage || double(state.money) >= kCompletionMoney;
}

bool beatsRecord(float money, float bestMoney) { return money >= bestMoney; }

}  // namespace tv
