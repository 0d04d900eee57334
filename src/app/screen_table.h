#pragma once
// Every screen of the game in one table, as a command table holds commands: its Screen, the
// name tests and tools call it by, and the function that shows it. The flow runs screens
// through it, and the soak names them by it.

#include <span>
#include <string_view>

#include "game/game.h"
#include "game/screen.h"

namespace tv {

struct ScreenEntry {
  Screen screen;
  std::string_view name;
  Screen (*show)(Game& game);
};

// One row for every Screen, in the order of the enum, so that a Screen is its row's index;
// Exit's row shows nothing and stays at Exit.
std::span<const ScreenEntry> screenTable();

// The row of `screen`, or nullptr for a value that is no Screen.
const ScreenEntry* screenEntry(Screen screen);

}  // namespace tv
