#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The congratulations of the promotion just carried out; which one it is follows from the
// stage the player has reached. ESC leads to the company menu.
Screen showPromotion(Game& game);

}  // namespace tv
