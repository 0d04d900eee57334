#pragma once
// The cost step that ends every ordinary pass of the new-book form: bounds of every book
// value, the row colours and the cost summary, and the length of the pacing delay.

#include "game/game_state.h"

namespace tv {

// Bounds, row colours and summary, on the state alone.
void applyCostStep(GameState& state);

// The pacing delay in delay steps: one for every whole number from 0 up to the slowdown.
int delayStepCount(float slowdown);

}  // namespace tv
