#pragma once

#include "console/console.h"
#include "game/game_state.h"

namespace tv {

// The record the state holds, as a table from `baseRow` down, ending in the ESC line.
void showBestPlayerTable(Console& console, const GameState& state, int baseRow);

}  // namespace tv
