// Wiring only: the terminal, the console, the game; then the screens run. The terminal lives
// inside the try block so that it is restored before any error is printed.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/flow.h"
#include "console/console.h"
#include "console/terminal/tty_terminal.h"
#include "console/text/cp437.h"

namespace {

using tv::operator""_cp;

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: torvenkas [--help | --version]\n"
    "A business game for the text terminal, in Finnish: run a publishing house that prints\n"
    "adventure books, from the year 1900. Without arguments the game starts; it keeps its\n"
    "files in the current directory. See torvenkas(6).\n";

int fail(const char* message) {
  std::fprintf(stderr, "torvenkas: %s\n", message);
  return 1;
}

// The game's notice while the window is smaller than its picture.
constexpr std::string_view kTooSmallNotice =
    "Ikkuna on liian pieni: tarvitaan vähintään 80 x 24 merkkiä."_cp;

void runGame() {
  tv::TtyTerminal terminal{std::string(kTooSmallNotice)};
  tv::Console console(terminal);
  tv::Game game(console);
  try {
    tv::run(game);
  } catch (const tv::ProgramEnded&) {
  }
}

// --help and --version answer and end; anything else is refused, as terminal programs do.
int handleArguments(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("torvenkas %s\n", TORVENKAS_VERSION);
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "torvenkas: too many arguments\n%s", kUsage);
  } else {
    std::fprintf(stderr, "torvenkas: unknown argument '%s'\n%s", argv[1], kUsage);
  }
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return handleArguments(argc, argv);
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
  if (const int signal = tv::TtyTerminal::endSignal(); signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return 0;
}
