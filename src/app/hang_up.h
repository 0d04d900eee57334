#pragma once
// What a hang-up keeps of the running game, by the screen it came on. The terminal reports a
// hang-up (or SIGTERM) at a wait for a key, where the state is whole, and the flow keeps the
// game before the program ends; the page keeps it whenever it is hidden or left. No screen
// knows of it.

#include "game/game.h"
#include "game/screen.h"

namespace tv {

enum class HangUpKeeps {
  Nothing,           // no company runs (the title, the options, a new game being named)
  Game,              // the running game, as the interrupted game
  GameAfterTheYear,  // the same, once the report's key would have closed the career's year
  NameTyped,         // the best-player record with the name typed so far, at its question
  TheQuestion,       // the interrupted game's own question: its file stays as it is
};

HangUpKeeps keptOnHangUp(Screen screen);

// Writes what a hang-up on the game's screen keeps; the running game does not change. True
// when a company is running (or the interrupted game's question stands), so that its
// interrupted game is what the directory should now hold; false where none runs.
bool keepRunningGame(const Game& game);

}  // namespace tv
