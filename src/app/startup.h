#pragma once
// The program's start, the same on every system: the command line (as UTF-8), the game's
// files' directory and the record's, decided before any terminal is touched. Each main
// prints what it is told to its own console and makes its own terminal.

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/terminal.h"

namespace tv {

struct Directories {
  std::filesystem::path files;
  std::filesystem::path record;
};

// The game is to be played with these.
struct StartToPlay {
  Directories directories;
  bool cursorVisible = false;  // --cursor or TORVENKAS_CURSOR
};

// The program ends before the game: the status, after `out` and `err` (UTF-8) are written
// to standard output and standard error.
struct StartToEnd {
  int status = 0;
  std::string out;
  std::string err;
};

// --help and --version answer and end; an argument the game does not know is refused with
// the usage, as terminal programs do. Otherwise the directory is made ready, or the game is
// refused before the terminal is touched; so is a shared record asked for that this player
// may not write. `args` are those after the program's name.
std::variant<StartToPlay, StartToEnd> startFromArguments(const std::vector<std::string>& args,
                                                         std::string_view version);

// The game on the terminal with these directories, from its opening screen (the interrupted
// game's offer, or the title) until the player or the terminal ends it.
void playGame(Terminal& terminal, const Directories& directories);

// The line a refusal or an error is printed as. A message may name a path or an argument
// from outside: its control characters are shown, not sent to the terminal.
std::string failureLine(const std::string& message);

}  // namespace tv
