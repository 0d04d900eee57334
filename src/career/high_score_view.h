#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The best player from the record file, from the title menu; ESC leads back there. Holding
// the record replaces the running game's company names with the record holder's.
Screen showHighScoreView(Game& game);

}  // namespace tv
