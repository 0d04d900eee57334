#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The options screen of the main menu: the slowdown with "+" and "-", the quick load with
// "l" or "L", Esc back to the title screen.
Screen showOptions(Game& game);

}  // namespace tv
