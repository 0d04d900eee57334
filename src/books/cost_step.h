#pragma once
// The cost step that ends every ordinary pass of the new-book form: bounds of every book
// value, the row colours and the cost summary, then the pacing delay.

#include "console/console.h"
#include "game/game_state.h"

namespace tv {

// Bounds, row colours and summary, on the state alone.
void applyCostStep(GameState& state);

// The pacing delay: slowdown + 1 delay steps.
void paceForm(Console& console, const GameState& state);

}  // namespace tv
