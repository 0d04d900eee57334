#pragma once
// Shared ground for screen tests: a game on a scripted terminal, and readable views of the
// console's buffer.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/flow.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "game/game.h"
#include "support/temp_dir.h"

namespace tv::testing {

// Row `row` as UTF-8, trailing blanks dropped.
std::string rowText(const Console& console, int row);
// `length` cells from (row, column) as UTF-8, blanks kept.
std::string cellsText(const Console& console, int row, int column, int length);
int colourAt(const Console& console, int row, int column);

class ScreenTest : public ::testing::Test {
 protected:
  // The game's files live in a fresh directory, so that no test reads or writes the
  // directory the suite runs in.
  ScreenTest() : console(terminal), game(console) { game.files = files.path(); }

  // Queues keys (the scripted terminal's notation, e.g. "exit{enter}").
  void type(std::string_view keys) { terminal.add(keys); }

  // Shows one screen; the screen it returns, or nothing when the keys ran out first.
  std::optional<Screen> showScreen(Screen screen);

  // Runs the flow from `first` until Exit (returns Exit) or until the keys run out (returns
  // nothing); `last` is the last screen that was entered.
  std::optional<Screen> runFrom(Screen first);

  std::string row(int r) const { return rowText(console, r); }
  std::string cells(int r, int c, int n) const { return cellsText(console, r, c, n); }
  int colour(int r, int c) const { return colourAt(console, r, c); }

  TempDir files;
  ScriptedTerminal terminal;
  Console console;
  Game game;
  GameState& state = game.state;
  Screen last = Screen::Exit;
};

}  // namespace tv::testing
