// The game in a web page. Wiring only: the browser's storage as the files' directory, the
// page's terminal, then one game after another: when a game ends the page says so, and a
// key starts a fresh one.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/flow.h"
#include "app/hang_up.h"
#include "console/console.h"
#include "console/terminal/web/web_files.h"
#include "console/terminal/web/web_terminal.h"
#include "console/text/cp437.h"
#include "game/game.h"
#include "game/window_notice.h"
#include "records/interrupted_game.h"

namespace {

using tv::operator""_cp;

// Where the page keeps the game's files (the browser's storage is mounted there).
const std::filesystem::path kFilesDirectory = "/torvenkas";

// The game being played, for the page's hook below; none between games.
tv::Game* gRunningGame = nullptr;

// The saves and the record in the mounted directory, each commit stored in the browser.
const tv::GameFiles& pageFiles() {
  static const tv::GameFiles files = tv::browserFiles(kFilesDirectory);
  return files;
}

void removeInterruptedGame() {
  if (tv::interruptedGameExists(pageFiles())) tv::removeInterruptedGame(pageFiles());
}

// A company that ends in the page (back to the title, or the program) leaves no interrupted
// game behind it.
void removeOnceNoCompanyRuns(const tv::Game& game) {
  if (tv::keptOnHangUp(game.screen) == tv::HangUpKeeps::Nothing) removeInterruptedGame();
}

// The game the page's hook reaches while it is played, however its play ends.
class RunningGame {
 public:
  explicit RunningGame(tv::Game& game) { gRunningGame = &game; }
  ~RunningGame() { gRunningGame = nullptr; }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;
};

void playOneGame(tv::WebTerminal& terminal) {
  tv::Console console(terminal);
  tv::Game game(console);
  game.files = pageFiles();
  {
    const RunningGame running(game);
    try {
      tv::run(game, tv::openingScreen(game), removeOnceNoCompanyRuns);
    } catch (const tv::ProgramEnded&) {
    }
  }
  removeInterruptedGame();
}

// The screen says that the game has ended, in Finnish and in English; any key goes on.
void waitForNextGame(tv::WebTerminal& terminal) {
  tv::Console console(terminal);
  console.setLineMode(tv::LineMode::Rows25);
  console.clearScreen();
  console.setColour(tv::Colour::Cyan);
  console.locate(11, 20);
  console.printText("Peli päättyi. Paina jotakin näppäintä,"_cp);
  console.locate(12, 20);
  console.printText("niin uusi peli alkaa."_cp);
  console.setColour(tv::Colour::DarkGrey);
  console.locate(14, 20);
  console.printText("The game has ended: press a key for a new one.");
  try {
    console.waitKey();
  } catch (const tv::ProgramEnded&) {  // Ctrl+C here is a key like any other
  }
}

// When the page is hidden or left, at the game's next wait for a key: the running game is
// kept as the interrupted game, which the page writes through to its storage, and goes on.
// Where no company runs any more, an earlier one is removed.
void keepGameOfHiddenPage() {
  if (gRunningGame != nullptr && !tv::keepRunningGame(*gRunningGame)) removeInterruptedGame();
}

}  // namespace

int main() {
  tv::mountBrowserFiles(kFilesDirectory);
  tv::WebTerminal terminal{std::string(tv::kTooSmallNotice)};
  terminal.onKeepRequest(keepGameOfHiddenPage);
  for (;;) {
    terminal.announce(tv::PageState::Playing);
    try {
      playOneGame(terminal);
    } catch (const std::exception& error) {
      // Shown in the browser's console; the next game starts afresh.
      std::fprintf(stderr, "torvenkas: %s\n", error.what());
    }
    terminal.announce(tv::PageState::Ended);
    waitForNextGame(terminal);
  }
}
