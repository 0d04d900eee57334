#pragma once
// What showing a printed-book report does to the game besides drawing it: the year's close,
// one rule on each side of the report's wait for a key. Before the first key the report's
// colour, the year's debt interest and the big-profit count; after each key the career,
// before the key itself is looked at.

#include "console/colour.h"
#include "game/game_state.h"

namespace tv {

// Consecutive reports take the colours 2, 3, ..., 14, 1, 2, ...; the first after start-up
// (reportColour 0) is 2. Returns the colour to draw this report in.
Colour nextReportColour(GameState& state);

// The year's interest: debt + debt x interestRate.
void chargeInterest(GameState& state);

// Once a report, before its first key, in this order: the next report colour, the year's
// interest, and the count of a big-profit book. None of them changes what the report shows
// (it shows neither the debt nor the count). Returns the colour to draw the report in.
Colour closeYearBeforeKeys(GameState& state);

// What a key on the report did to the career.
enum class CareerAfterKey {
  None,       // nothing due: the key itself decides (ESC back to the company menu)
  Promoted,   // a promotion was carried out; its screen follows
  Completed,  // the game is completed; the closing screen follows
};

// After every key of the report, whatever the key: a due promotion is carried out (this
// changes the state); only when none was due is the game tested for completion.
CareerAfterKey closeYearAfterKey(GameState& state);

}  // namespace tv
