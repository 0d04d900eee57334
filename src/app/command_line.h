#pragma once
// The command line: what the player asked for and the directory named with --dir. Parsing is
// strict, as terminal programs are: anything the game does not know is an error.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tv {

enum class Request { Play, Help, Version };

struct CommandLine {
  Request request = Request::Play;
  std::optional<std::string> dir;  // --dir DIR or --dir=DIR
  bool cursor = false;             // --cursor: the cursor kept visible at the focus
};

// --cursor, or TORVENKAS_CURSOR set to anything but "" or "0" (`environmentValue`, null when
// unset).
bool cursorWanted(const CommandLine& line, const char* environmentValue);

// The arguments after the program's name; the error's text for anything else, the argument
// in it with its control characters made visible (visibleText).
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string_view>& args);

// The usage, naming the directory the game would use (or why it has none), its control
// characters made visible.
std::string usageText(std::string_view directoryInUse);

}  // namespace tv
