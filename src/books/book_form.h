#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The new-book form: the book is designed on a live form and confirmed for printing.
Screen showBookForm(Game& game);

}  // namespace tv
