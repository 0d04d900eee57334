#pragma once
// The top of the game. Each screen returns the one that follows it, and this loop runs them,
// each through its row of the screen table (app/screen_table.h), the one place that knows
// every screen.

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// Shows one screen and returns the one that follows it.
Screen show(Screen screen, Game& game);

// Runs screens from `first` until one returns Screen::Exit, each as game.screen while it is
// shown. The stack stays flat however long the game runs: no screen calls another. A hang-up
// keeps the running game (app/hang_up.h) before it ends the program.
// `entered`, when given, is told of each screen as the flow enters it.
void run(Game& game, Screen first = Screen::Title, void (*entered)(const Game&) = nullptr);

}  // namespace tv
