#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The options screen's quick load, drawn below the options: a loaded game goes to the
// company menu, anything else back to the options screen.
Screen showQuickLoad(Game& game);

}  // namespace tv
