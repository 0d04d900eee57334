#pragma once
// What must hold of the game state whatever the player types, in words for the soak's report.

#include <string>
#include <vector>

#include "game/game_state.h"

namespace tv::soak {

// The names of the stored numbers that are not finite (infinite or NaN).
std::vector<std::string> nonFiniteNumbers(const GameState& state);

// Every stored number finite, the menu choice 10 to 14, the promotion stage 0, 1, 2 or -1,
// the slowdown a multiple of 10 and not negative, no debt below zero, a book title of at
// most 25 characters. Empty when all hold.
std::vector<std::string> brokenInvariants(const GameState& state);

// The new-book form's values within their bounds (those of the press for pages, pictures
// and copies) and its cursor on rows 3 to 11; holds on the form once its first pass is done.
std::vector<std::string> brokenFormBounds(const GameState& state);

}  // namespace tv::soak
