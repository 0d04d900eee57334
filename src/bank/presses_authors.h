#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// Bank items 4 and 5: buying a printing press and hiring an author.
Screen showPressPurchase(Game& game);
Screen showAuthorHire(Game& game);

}  // namespace tv
