#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// A page of fixed hints from the company menu; ESC leads back there.
Screen showHelp(Game& game);

}  // namespace tv
