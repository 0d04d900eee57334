#include "game/options.h"

#include <string>

#include "console/text/cp437.h"
#include "game/store.h"

namespace tv {

namespace {

constexpr double kSlowdownStep = 10;

// Drawn over the previous pass without clearing: the number's trailing space erases the
// digit a value one digit shorter leaves behind.
void drawOptions(Console& console, const GameState& state) {
  console.setColour(Colour::LightGrey);
  console.locate(1, 30);
  console.printText("Options"_cp, LineEnd::Yes);
  console.locate(3, 1);
  console.printText("1.) Hidastus  (+/-): "_cp);
  console.printNumber(state.slowdown, LineEnd::Yes);
  console.locate(4, 1);
  console.printText("2.) Lataa peli(L)"_cp, LineEnd::Yes);
  console.setColour(Colour::Red);
  console.locate(5, 1);
  console.printText("Paina ESCiä."_cp, LineEnd::Yes);
  console.setColour(Colour::LightGrey);
  console.setFocus(3, 1, console.rowsWords(3, 5));
}

// "+" and "-" step the slowdown by 10; it never goes below 0.
void stepSlowdown(GameState& state, const std::string& key) {
  if (key == "-") store(state.slowdown, double(state.slowdown) - kSlowdownStep);
  if (key == "+") store(state.slowdown, double(state.slowdown) + kSlowdownStep);
  if (state.slowdown < 0) state.slowdown = 0;
}

}  // namespace

// Polls like the new-book form; a pass that changes nothing leaves the screen as it was, so
// the next poll sleeps until a key comes.
Screen showOptions(Game& game) {
  Console& console = game.console;
  console.clearScreen();
  console.setLineMode(LineMode::Rows50);
  for (;;) {
    drawOptions(console, game.state);
    const std::string key = console.pollKey();
    if (key == "l" || key == "L") return Screen::QuickLoad;
    stepSlowdown(game.state, key);
    if (key == keys::kEsc) return Screen::Title;
  }
}

}  // namespace tv
