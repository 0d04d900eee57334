#include "app/command_line.h"

#include "app/visible_text.h"

namespace tv {
namespace {

// --help or --version; at most one of them, once.
std::optional<std::string> takeRequest(CommandLine& line, Request request, std::string_view arg) {
  if (line.request != Request::Play) {
    return "'" + visibleText(arg) + "' cannot be combined with --help or --version";
  }
  line.request = request;
  return std::nullopt;
}

std::optional<std::string> takeDir(CommandLine& line, std::string_view value) {
  if (line.dir) return std::string("--dir is given more than once");
  if (value.empty()) return std::string("--dir needs a directory");
  line.dir = std::string(value);
  return std::nullopt;
}

std::optional<std::string> takeRecord(CommandLine& line, std::string_view value) {
  if (line.record != RecordChoice::Automatic)
    return std::string("--record is given more than once");
  if (value == "shared") {
    line.record = RecordChoice::Shared;
  } else if (value == "own") {
    line.record = RecordChoice::Own;
  } else {
    return "--record takes 'shared' or 'own', not '" + visibleText(value) + "'";
  }
  return std::nullopt;
}

// An option that takes a value, given as "--name value" or "--name=value".
struct ValueOption {
  std::string_view name;
  std::string_view missing;  // the error when no value follows
  std::optional<std::string> (*take)(CommandLine& line, std::string_view value);
};
constexpr ValueOption kValueOptions[] = {
    {"--dir", "--dir needs a directory", takeDir},
    {"--record", "--record takes 'shared' or 'own'", takeRecord},
};

// Takes args[i], and the next argument too when it is the value of an option; the error's
// text for what cannot be taken.
std::optional<std::string> takeArgument(CommandLine& line,
                                        const std::vector<std::string_view>& args, std::size_t& i) {
  const std::string_view arg = args[i];
  if (arg == "--help" || arg == "-h") return takeRequest(line, Request::Help, arg);
  if (arg == "--version") return takeRequest(line, Request::Version, arg);
  if (arg == "--cursor") {
    line.cursor = true;
    return std::nullopt;
  }
  for (const ValueOption& option : kValueOptions) {
    const std::size_t length = option.name.size();
    if (arg == option.name) {
      if (i + 1 == args.size()) return std::string(option.missing);
      return option.take(line, args[++i]);
    }
    if (arg.size() > length && arg.substr(0, length) == option.name && arg[length] == '=') {
      return option.take(line, arg.substr(length + 1));
    }
  }
  return "unknown argument '" + visibleText(arg) + "'";
}

}  // namespace

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (auto error = takeArgument(line, args, i)) return *std::move(error);
  }
  return line;
}

bool cursorWanted(const CommandLine& line, const char* environmentValue) {
  if (line.cursor) return true;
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
