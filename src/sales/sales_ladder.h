#pragma once
// The market model: the sales ladder of range tests that rates a printed book.

#include "game/game_state.h"

namespace tv {

// Adds the points of every rung that holds to salesScore.
void rateBook(GameState& state);

}  // namespace tv
