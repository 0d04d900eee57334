#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// Who made the game, and a few tips for playing it; ESC leads back to the title screen.
Screen showCredits(Game& game);

}  // namespace tv
