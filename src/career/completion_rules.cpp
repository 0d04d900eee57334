#include "career/completion_rules.h"

#include "career/promotion_rules.h"

namespace tv {

bool checkCompletion(const GameState& state) {
  if (state.debt != 0) return false;
  return state.promotionStage == kHighestStage || double(state.money) >= kCompletionMoney;
}

bool takesTheRecord(float money, const RecordRead& standing) {
  return standing.status == RecordRead::Status::Unreadable || money >= standing.record.money;
}

}  // namespace tv
