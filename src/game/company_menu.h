#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The company command menu, the hub of a running game, and its quit question.
Screen showCompanyMenu(Game& game);
Screen showQuitQuestion(Game& game);

}  // namespace tv
