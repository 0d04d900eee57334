#pragma once
// The top of the game. Each screen returns the one that follows it, and this loop runs them,
// each through its row of the screen table (app/screen_table.h), the one place that knows
// every screen.

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// Shows one screen and returns the one that follows it.
Screen show(Screen screen, Game& game);

// Runs screens from `first` until one returns Screen::Exit. The stack stays flat however
// long the game runs: no screen calls another.
void run(Game& game, Screen first = Screen::Title);

}  // namespace tv
