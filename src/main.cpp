// Wiring only: the terminal, the console, the game; then the screens run. The terminal lives
// inside the try block so that it is restored before any error is printed.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "app/flow.h"
#include "console/console.h"
#include "console/curses_terminal.h"

namespace {

int fail(const char* message) {
  std::fprintf(stderr, "torvenkas: %s\n", message);
  return 1;
}

void runGame() {
  tv::CursesTerminal terminal;
  tv::Console console(terminal);
  tv::Game game(console);
  try {
    tv::run(game);
  } catch (const tv::ProgramEnded&) {
  }
}

}  // namespace

int main() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return fail("the game needs a terminal for its input and output");
  }
  try {
    runGame();
  } catch (const std::exception& error) {
    return fail(error.what());
  } catch (...) {
    return fail("unexpected error");
  }
  if (const int signal = tv::CursesTerminal::endSignal(); signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return 0;
}
