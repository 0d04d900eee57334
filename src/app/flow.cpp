/*
 * Loops over the screen table until Screen::Exit; the loop assigns game.screen only after show
 * returns, so a TerminalHungUp leaves it naming the interrupted screen for keepRunningGame.
 */
#include "app/flow.h"

#include "app/hang_up.h"
#include "app/screen_table.h"

namespace tv {

Screen show(Screen screen, Game& game) {
  const ScreenEntry* entry = screenEntry(screen);
  return entry ? entry->show(game) : Screen::Exit;
}

void run(Game& game, Screen first, void (*entered)(const Game&)) {
  try {
    for (game.screen = first; game.screen != Screen::Exit; game.screen = show(game.screen, game)) {
      if (entered != nullptr) entered(game);
    }
  } catch (const TerminalHungUp&) {
    keepRunningGame(game);
    throw;
  }
}

}  // namespace tv
