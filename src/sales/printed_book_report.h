#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The report of a printed book; it also adds the year's debt interest.
Screen showPrintedBookReport(Game& game);

}  // namespace tv
