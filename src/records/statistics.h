#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The company's figures in one table; changes nothing and goes back to the company menu
// on Esc.
Screen showStatistics(Game& game);

}  // namespace tv
