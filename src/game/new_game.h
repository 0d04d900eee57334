#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// A new game: the starting position, the welcome text and the four names.
Screen showNewGame(Game& game);

}  // namespace tv
