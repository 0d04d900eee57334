#pragma once
// What showing a printed-book report does to the game besides drawing it: the year's debt
// interest and the colour the report is drawn in.

#include "console/colour.h"
#include "game/game_state.h"

namespace tv {

// Consecutive reports take the colours 2, 3, ..., 14, 1, 2, ...; the first after start-up
// (reportColour 0) is 2. Returns the colour to draw this report in.
Colour nextReportColour(GameState& state);

// The year's interest: debt + debt x interestRate.
void chargeInterest(GameState& state);

}  // namespace tv
