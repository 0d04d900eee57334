#pragma once
// What every screen works on: the console, the one game record, and the game's sources of
// chance and time.

#include <functional>

#include "console/console.h"
#include "game/game_state.h"
#include "game/random_source.h"

namespace tv {

// Seconds since local midnight, by the wall clock.
int clockSecondsSinceMidnight();

struct Game {
  explicit Game(Console& gameConsole) : console(gameConsole) {}

  Console& console;
  GameState state = startupState();
  RandomSource random;
  std::function<int()> secondsSinceMidnight = clockSecondsSinceMidnight;
};

}  // namespace tv
