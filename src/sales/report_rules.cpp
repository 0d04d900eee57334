/*
 * Closes the year by changing the GameState in place. The step before the keys belongs once in
 * each report, since every call advances the colour and compounds the debt; the step after a key
 * may run again for each further key.
 */
#include "sales/report_rules.h"

#include <cmath>

#include "career/completion_rules.h"
#include "career/promotion_rules.h"
#include "game/store.h"

namespace tv {

namespace {
constexpr float kFirstReportColour = 1;
constexpr float kLastReportColour = 14;
}  // namespace

Colour nextReportColour(GameState& state) {
  // Zero becomes 1 before the step, so the first report gets 2; from 14 the step gives 15, which
  // wraps to 1.
  if (state.reportColour == 0) state.reportColour = kFirstReportColour;
  store(state.reportColour, double(state.reportColour) + 1);
  if (state.reportColour > kLastReportColour) state.reportColour = kFirstReportColour;
  return colourNumbered(static_cast<int>(std::lround(state.reportColour)));
}

void chargeInterest(GameState& state) {
  store(state.debt, double(state.debt) + double(state.debt) * state.interestRate);
}

Colour closeYearBeforeKeys(GameState& state) {
  const Colour colour = nextReportColour(state);
  chargeInterest(state);
  countBigProfit(state);
  return colour;
}

CareerAfterKey closeYearAfterKey(GameState& state) {
  if (checkPromotion(state) != nullptr) return CareerAfterKey::Promoted;
  if (checkCompletion(state)) return CareerAfterKey::Completed;
  return CareerAfterKey::None;
}

}  // namespace tv
