#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The save and load screens of the company menu; both go back to it.
Screen showSaveScreen(Game& game);
Screen showLoadScreen(Game& game);

}  // namespace tv
