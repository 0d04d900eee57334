#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The best player's screen (the title menu's high-score view): the record file's best player,
// from the title menu; ESC leads back there. Holding the record replaces the running game's
// company names with the record holder's.
Screen showHighScoreView(Game& game);

}  // namespace tv
