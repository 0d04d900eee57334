#pragma once

#include "console/console.h"
#include "game/game_state.h"

namespace tv {

// Only draws: the record the state holds, as a table from `baseRow` down, ending in the ESC
// line. It reads no key and leads nowhere; the best player's screen and the closing screen
// each wait for ESC after it themselves.
void showBestPlayerTable(Console& console, const GameState& state, int baseRow);

}  // namespace tv
