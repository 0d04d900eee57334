// Wiring only: the terminal, the console, the game; then the screens run.

#include "console/console.h"
#include "console/curses_terminal.h"
#include "game/flow.h"

int main() {
  tv::CursesTerminal terminal;
  tv::Console console(terminal);
  tv::Game game(console);
  try {
    tv::run(game);
  } catch (const tv::ProgramEnded&) {
  }
  return 0;
}
