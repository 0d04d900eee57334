#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The end of a completed game: a name for a new best player, the year and the money, and
// the record as it stands. ESC leads to the title screen.
Screen showGameCompletion(Game& game);

}  // namespace tv
