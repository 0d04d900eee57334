#pragma once
// What every screen works on: the console, the one game record, the game's sources of
// chance and time, and the directories its files live in.

#include <filesystem>
#include <functional>

#include "console/console.h"
#include "console/files/game_files.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "game/screen.h"

namespace tv {

// Seconds since local midnight, by the wall clock.
int clockSecondsSinceMidnight();

struct Game {
  explicit Game(Console& gameConsole) : console(gameConsole) {}

  Console& console;
  GameState state = startupState();
  RandomSource random;
  std::function<int()> secondsSinceMidnight = clockSecondsSinceMidnight;
  // Where the save slots are (the player's data directory, or the one --dir names) and
  // where the best player's record is: beside the save slots, or the one record the players
  // of this machine share. The current directory for both until the program says.
  GameFiles files;
  // The screen the flow shows now (app/flow.h), for what a hang-up keeps of the game.
  Screen screen = Screen::Title;
};

}  // namespace tv
