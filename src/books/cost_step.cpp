#include "books/cost_step.h"

namespace tv {

void applyCostStep(GameState&) {}
void paceForm(Console& console, const GameState& state) { console.delaySteps(static_cast<int>(state.slowdown) + 1); }

}  // namespace tv
