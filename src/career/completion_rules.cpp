/*
 * Decides whether a game is won and which record the state holds afterwards.
 */
#include "career/completion_rules.h"

#include "career/promotion_rules.h"

namespace tv {

bool checkCompletion(const GameState& state) {
  // Any debt left rules completion out before rank or money is looked at.
  if (state.debt != 0) return false;
  return state.promotionStage == kHighestStage || double(state.money) >= kCompletionMoney;
}

bool takesTheRecord(float money, const RecordRead& standing) {
  return standing.status == RecordRead::Status::Unreadable || money >= standing.record.money;
}

void holdStandingRecord(GameState& state, const GameFiles& files, const RecordRead& before,
                        bool newRecord, bool written) {
  if (newRecord && !written) return;
  const RecordRead now = readBestPlayerRecord(files);
  // A new record that was written but cannot be read back passes both branches and stays as the
  // state holds it.
  if (now.status == RecordRead::Status::Read) {
    holdRecord(state, now.record);
  } else if (!newRecord) {
    holdRecord(state, before.record);
  }
}

}  // namespace tv
