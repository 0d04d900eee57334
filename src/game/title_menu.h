#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The title screen and main menu.
Screen showTitleScreen(Game& game);

}  // namespace tv
