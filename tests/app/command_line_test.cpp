/*
 * Runs tables of argument lists through parseCommandLine, whose result holds either a CommandLine
 * or an error string, so each test asserts which one it got before reading it. The parsed options
 * then go with an environment value to cursorWanted, while usageText is checked on its own.
 * Environment values and paths are passed in as literals, so the expectations do not depend on the
 * machine's own settings.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

// The record defaults to Automatic, so a row without --record also checks that the parser leaves
// that choice alone.
struct Accepted {
  std::vector<std::string_view> args;
  Request request;
  std::optional<std::string> dir;
  RecordChoice record = RecordChoice::Automatic;
};

TEST(CommandLine, AcceptsTheRequestsTheDirectoryAndTheRecordInEitherForm) {
  // --help and --version do not stop the parsing: "--version --dir=x" still yields the directory
  // x.
  const std::vector<Accepted> cases = {
      {{}, Request::Play, std::nullopt},
      {{"--help"}, Request::Help, std::nullopt},
      {{"-h"}, Request::Help, std::nullopt},
      {{"--version"}, Request::Version, std::nullopt},
      {{"--dir", "."}, Request::Play, "."},
      {{"--dir=saves"}, Request::Play, "saves"},
      {{"--dir", "--help"}, Request::Play, "--help"},  // the value is taken as it stands
      {{"--dir", "/tmp/a b", "--help"}, Request::Help, "/tmp/a b"},
      {{"--version", "--dir=x"}, Request::Version, "x"},
      {{"--record", "shared"}, Request::Play, std::nullopt, RecordChoice::Shared},
      {{"--record=own", "--dir", "d"}, Request::Play, "d", RecordChoice::Own},
      {{"--help", "--record=shared"}, Request::Help, std::nullopt, RecordChoice::Shared},
  };
  for (const Accepted& c : cases) {
    const auto parsed = parseCommandLine(c.args);
    // The assertion ends the test on an error, as std::get would throw on the wrong alternative.
    // Its message is evaluated only on failure, when the error string is the one held.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<CommandLine>(parsed).request, c.request);
    EXPECT_EQ(std::get<CommandLine>(parsed).dir, c.dir);
    EXPECT_EQ(std::get<CommandLine>(parsed).record, c.record);
  }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndNamesIt) {
  // A repeated option is refused even with the same value, and a clash names the later argument:
  // "-h --help" complains of '--help'.
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"-v"}, "unknown argument '-v'"},
      {{""}, "unknown argument ''"},
      {{"save001.sav"}, "unknown argument 'save001.sav'"},
      {{"--directory", "x"}, "unknown argument '--directory'"},
      {{"--help", "--version"}, "'--version' cannot be combined with --help or --version"},
      {{"--help", "--help"}, "'--help' cannot be combined with --help or --version"},
      {{"-h", "--help"}, "'--help' cannot be combined with --help or --version"},
      {{"--dir"}, "--dir needs a directory"},
      {{"--dir="}, "--dir needs a directory"},
      {{"--dir", ""}, "--dir needs a directory"},
      {{"--dir", "a", "--dir=b"}, "--dir is given more than once"},
      {{"--record"}, "--record takes 'shared' or 'own'"},
      {{"--record="}, "--record takes 'shared' or 'own', not ''"},
      {{"--record", "/var/games"}, "--record takes 'shared' or 'own', not '/var/games'"},
      {{"--record=own", "--record", "own"}, "--record is given more than once"},
  };
  for (const auto& [args, error] : cases) {
    const auto parsed = parseCommandLine(args);
    // The expected error is printed to tell which row failed.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << error;
    EXPECT_EQ(std::get<std::string>(parsed), error);
  }
}

TEST(CommandLine, TheCursorIsKeptVisibleByTheOptionOrTheEnvironment) {
  struct Case {
    std::vector<std::string_view> args;
    const char* environment;
    bool wanted;
  };
  // A null environment means the variable is unset. Unset, empty and "0" leave the cursor hidden,
  // other values such as "yes" show it, and --cursor wins even over "0".
  const Case cases[] = {
      {{}, nullptr, false},
      {{}, "", false},
      {{}, "0", false},
      {{}, "1", true},
      {{}, "yes", true},
      {{"--cursor"}, nullptr, true},
      {{"--cursor"}, "0", true},
      {{"--dir", "x", "--cursor"}, nullptr, true},
      {{"--dir", "--cursor"}, nullptr, false},  // there it names the directory
  };
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.args);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(cursorWanted(std::get<CommandLine>(parsed), c.environment), c.wanted)
        << (c.environment != nullptr ? c.environment : "unset");
  }
}

TEST(CommandLine, TheUsageNamesTheDirectoryAndTheRecordInUse) {
  const std::string usage =
      usageText("/home/pelaaja/.local/share/torvenkas", "/var/games/torvenkas/listan.lst (shared)");
  // Searching backwards from position 0 can match only at the very start, so the usage line must
  // come first.
  EXPECT_EQ(usage.rfind("Usage: torvenkas [--dir DIR] [--record shared|own] [--cursor] [--help | "
                        "--version]\n",
                        0),
            0U);
  // The leading newline ties "Files:" to the start of a line, and the single search string
  // requires the record's line directly after it.
  EXPECT_NE(usage.find("\nFiles: /home/pelaaja/.local/share/torvenkas\n"
                       "Best player: /var/games/torvenkas/listan.lst (shared)\n"),
            std::string::npos);
}

}  // namespace
}  // namespace tv
