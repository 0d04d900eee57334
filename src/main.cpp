// Wiring only: the start (app/startup.h: the command line, the game's files' directory and the
// record's), then the terminal, the console, the game; then the screens run. The terminal lives
// inside the try block so that it is restored before any error is printed.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "app/startup.h"
#include "console/files/directory_lock.h"
#include "console/terminal/tty_terminal.h"
#include "game/window_notice.h"

namespace {

int fail(const std::string& message) {
  std::fputs(tv::failureLine(message).c_str(), stderr);
  return 1;
}

void runGame(const tv::StartToPlay& start) {
  // A write waiting for another copy's lock gives up when the game is ending, as every
  // other wait does.
  tv::setLockWaitCut([] { return tv::TtyTerminal::endSignal() != 0; });
  tv::TtyTerminal terminal{std::string(tv::kTooSmallNotice), start.cursorVisible};
  tv::playGame(terminal, start.directories);
}

}  // namespace

int main(int argc, char** argv) {
  const auto start =
      tv::startFromArguments(std::vector<std::string>(argv + 1, argv + argc), TORVENKAS_VERSION);
  if (const auto* end = std::get_if<tv::StartToEnd>(&start)) {
    std::fputs(end->out.c_str(), stdout);
    std::fputs(end->err.c_str(), stderr);
    return end->status;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return fail("the game needs a terminal for its input and output");
  }
  try {
    runGame(std::get<tv::StartToPlay>(start));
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
