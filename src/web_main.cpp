// The game in a web page. Wiring only: the browser's storage as the files' directory, the
// page's terminal, then one game after another: when a game ends the page says so, and a
// key starts a fresh one.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/flow.h"
#include "console/console.h"
#include "console/files/text_file.h"
#include "console/terminal/web/web_terminal.h"
#include "console/text/cp437.h"
#include "game/game.h"
#include "game/window_notice.h"

namespace {

using tv::operator""_cp;

// Where the page keeps the game's files (the browser's storage is mounted there).
const std::filesystem::path kFilesDirectory = "/torvenkas";

void playOneGame(tv::WebTerminal& terminal) {
  tv::Console console(terminal);
  tv::Game game(console);
  game.files = kFilesDirectory;
  game.recordDir = kFilesDirectory;
  try {
    tv::run(game);
  } catch (const tv::ProgramEnded&) {
  }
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

}  // namespace

int main() {
  tv::mountBrowserFiles(kFilesDirectory);
  tv::observeCommits(tv::storeBrowserFiles);
  tv::WebTerminal terminal{std::string(tv::kTooSmallNotice)};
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
