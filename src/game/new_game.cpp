#include "game/new_game.h"

namespace tv {

Screen showNewGame(Game&) { return Screen::Company; }

}  // namespace tv
