#pragma once
// The command line: what the player asked for, the directory named with --dir and the record
// chosen with --record. Parsing is strict, as terminal programs are: anything the game does
// not know is an error.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/data_dir.h"

namespace tv {

enum class Request { Play, Help, Version };

struct CommandLine {
  Request request = Request::Play;
  std::optional<std::string> dir;                 // --dir DIR or --dir=DIR
  RecordChoice record = RecordChoice::Automatic;  // --record shared|own
  bool cursor = false;                            // --cursor: the cursor kept visible at the focus
};

// --cursor, or TORVENKAS_CURSOR set to anything but "" or "0" (`environmentValue`, null when
// unset).
bool cursorWanted(const CommandLine& line, const char* environmentValue);

// The arguments after the program's name; the error's text for anything else, the argument
// in it with its control characters made visible (visibleText).
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string_view>& args);

// The usage, naming the directory the game would use (or why it has none) and the best
// player's record it would read and write, their control characters made visible.
std::string usageText(std::string_view directoryInUse, std::string_view recordInUse = {});

}  // namespace tv
