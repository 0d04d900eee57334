/*
 * Turns the program's arguments into a CommandLine, or into the text of the first error met.
 * parseCommandLine walks the arguments once and hands each to a take function, which checks it
 * against what the line already holds and returns an error's text or nothing. optionValue may move
 * the loop's index, because an option's value can be the next argument. cursorWanted and usageText
 * are separate steps the caller takes with the result.
 */
#include "app/command_line.h"

#include "app/visible_text.h"

namespace tv {
namespace {

constexpr std::string_view kDirOption = "--dir";
constexpr std::string_view kDirOptionWithValue = "--dir=";
constexpr std::string_view kRecordOption = "--record";
constexpr std::string_view kRecordOptionWithValue = "--record=";

// --help or --version; at most one of them, once.
std::optional<std::string> takeRequest(CommandLine& line, Request request, std::string_view arg) {
  // Play is the default and doubles as "nothing asked yet", so a second request fails even when it
  // repeats the first, as in --help --help.
  if (line.request != Request::Play) {
    return "'" + visibleText(arg) + "' cannot be combined with --help or --version";
  }
  line.request = request;
  return std::nullopt;
}

std::optional<std::string> takeDir(CommandLine& line, std::string_view value) {
  // The optional tells a directory already given from none; the check comes first, so a repeated
  // option is reported as repeated even when its second value is empty.
  if (line.dir) return std::string("--dir is given more than once");
  if (value.empty()) return std::string("--dir needs a directory");
  line.dir = std::string(value);
  return std::nullopt;
}

std::optional<std::string> takeRecord(CommandLine& line, std::string_view value) {
  // No value typed by the player maps to Automatic, so anything else here means the option was
  // taken before.
  if (line.record != RecordChoice::Automatic)
    return std::string("--record is given more than once");
  if (value == "shared") {
    line.record = RecordChoice::Shared;
  } else if (value == "own") {
    line.record = RecordChoice::Own;
  } else {
    return "--record takes 'shared' or 'own', not '" + std::string(value) + "'";
  }
  return std::nullopt;
}

// An option with a value, "--name VALUE" or "--name=VALUE": its value (nothing when the
// value is missing), the value's argument taken; std::nullopt when args[i] is another.
std::optional<std::optional<std::string_view>> optionValue(
    const std::vector<std::string_view>& args, std::size_t& i, std::string_view option,
    std::string_view optionWithValue) {
  const std::string_view arg = args[i];
  if (arg == option) {
    // The outer optional says the option matched, the inner one that its value is missing;
    // returning plain std::nullopt here would make the caller try the argument as another option.
    if (i + 1 == args.size()) return std::optional<std::string_view>{};
    // Advancing the caller's index keeps the loop from reading the value as an option. Whatever
    // follows is taken: in "--dir --help" the directory is "--help".
    return std::optional<std::string_view>{args[++i]};
  }
  // An argument shorter than the prefix just compares unequal. "--dir=saves" gives "saves", and
  // "--dir=" gives an empty value, which takeDir refuses.
  if (arg.substr(0, optionWithValue.size()) == optionWithValue)
    return std::optional<std::string_view>{arg.substr(optionWithValue.size())};
  return std::nullopt;
}

}  // namespace

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::string> error;
    if (arg == "--help" || arg == "-h") {
      error = takeRequest(line, Request::Help, arg);
    } else if (arg == "--version") {
      error = takeRequest(line, Request::Version, arg);
    } else if (arg == "--cursor") {
      line.cursor = true;
    } else if (const auto dir = optionValue(args, i, kDirOption, kDirOptionWithValue)) {
      error = *dir ? takeDir(line, **dir) : std::string("--dir needs a directory");
    } else if (const auto record = optionValue(args, i, kRecordOption, kRecordOptionWithValue)) {
      error =
          *record ? takeRecord(line, **record) : std::string("--record takes 'shared' or 'own'");
    } else {
      error = "unknown argument '" + visibleText(arg) + "'";
    }
    if (error) return *error;
  }
  return line;
}

bool cursorWanted(const CommandLine& line, const char* environmentValue) {
  if (line.cursor) return true;
  // A string_view must not be built from a null pointer, so an unset variable is read as empty and
  // leaves the cursor unwanted.
  const std::string_view value = environmentValue != nullptr ? environmentValue : "";
  return !value.empty() && value != "0";
}

std::string usageText(std::string_view directoryInUse, std::string_view recordInUse) {
  std::string text =
      "Usage: torvenkas [--dir DIR] [--record shared|own] [--cursor] [--help | --version]\n"
      "A business game for the text terminal, in Finnish: run a publishing house that prints\n"
      "adventure books, from the year 1900. Without --help or --version the game starts.\n"
      "\n"
      "  --dir DIR   keep the saved games (and your own best player's record) in DIR\n"
      "              (--dir . for the current directory; also TORVENKAS_DIR)\n"
      "  --record shared|own\n"
      "              play for the best player's record shared by this machine's players\n"
      "              (the members of group games), or for your own beside the saved\n"
      "              games; by default the shared one when you may write it\n"
      "  --cursor    keep the cursor visible where the player's attention is (the\n"
      "              highlighted item, the form's row, the question; screen readers\n"
      "              follow it even hidden); also TORVENKAS_CURSOR=1\n"
      "  -h, --help  print this and exit\n"
      "  --version   print the version and exit\n"
      "\n"
      "Files: ";
  text += visibleText(directoryInUse);
  if (!recordInUse.empty()) {
    text += "\nBest player: ";
    text += visibleText(recordInUse);
  }
  text += "\nSee torvenkas(6).\n";
  return text;
}

}  // namespace tv
