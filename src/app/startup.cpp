/*
 * Decides from the arguments and the environment whether to play or to end, and runs the game once
 * a terminal exists. startFromArguments parses, chooses the two directories, and only then looks
 * at what was asked, because the usage text names both directories whether it answers --help or an
 * error. Directories are prepared only on the way to playing. playGame then takes the directories
 * chosen there.
 */
#include "app/startup.h"

#include <cstdlib>
#include <optional>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/flow.h"
#include "app/visible_text.h"
#include "console/console.h"
#include "console/platform/text_paths.h"
#include "records/interrupted_game.h"

namespace tv {

namespace {

// Differs from the 1 that failure gives, so a caller can tell a mistyped command line from a
// directory that cannot be used.
constexpr int kUsageError = 2;

StartToEnd failure(const std::string& message) { return {1, {}, failureLine(message)}; }

std::string describe(const std::variant<std::filesystem::path, std::string>& dir) {
  if (const auto* path = std::get_if<std::filesystem::path>(&dir)) return platform::utf8Of(*path);
  return std::get<std::string>(dir);
}

// The record the game would read and write beside these files, or why it has none.
std::variant<RecordDir, std::string> chooseRecord(
    RecordChoice choice, const std::variant<std::filesystem::path, std::string>& files) {
  const auto* filesDir = std::get_if<std::filesystem::path>(&files);
  const std::filesystem::path sharedDir = sharedRecordDirFromEnvironment();
  // A player's own record does not depend on the shared directory, so that directory is not
  // checked and no refusal is passed on.
  const auto refusal = choice == RecordChoice::Own ? std::nullopt : sharedRecordRefusal(sharedDir);
  // Without a files' directory there is nowhere for an own record, so the reason for that is
  // returned. An Automatic or Shared choice with no refusal goes on, since the shared record needs
  // no files' directory.
  if (filesDir == nullptr && (choice == RecordChoice::Own || refusal)) {
    return std::get<std::string>(files);
  }
  // The empty path is never chosen: it is passed only when the choice is not Own and there is no
  // refusal, and then chooseRecordDir returns the shared directory.
  return chooseRecordDir(choice, filesDir != nullptr ? *filesDir : std::filesystem::path(),
                         sharedDir, refusal);
}

std::string describe(const std::variant<RecordDir, std::string>& record) {
  if (const auto* dir = std::get_if<RecordDir>(&record)) return describeRecordDir(*dir);
  return std::get<std::string>(record);
}

// The directories to play in, made ready, or why not.
std::variant<StartToPlay, StartToEnd> directoriesToPlay(
    const std::variant<std::filesystem::path, std::string>& dir,
    const std::variant<RecordDir, std::string>& record) {
  const auto* path = std::get_if<std::filesystem::path>(&dir);
  if (path == nullptr) return failure(std::get<std::string>(dir));
  // The files' directory comes before the record, so when both are refused the player reads about
  // the files first. It may already have been made when the record is then refused.
  if (const auto reason = prepareDataDir(*path)) return failure(dataDirRefusal(*path, *reason));
  const auto* recordDir = std::get_if<RecordDir>(&record);
  if (recordDir == nullptr) return failure(std::get<std::string>(record));
  return StartToPlay{.directories = {.files = *path, .record = recordDir->dir}};
}

}  // namespace

void playGame(Terminal& terminal, const Directories& directories) {
  Console console(terminal);
  Game game(console);
  game.files = GameFiles(directories.files, directories.record);
  try {
    // openingScreen runs inside the try as well, so a ProgramEnded thrown while choosing the first
    // screen also ends in a normal return.
    run(game, openingScreen(game));
  } catch (const ProgramEnded&) {
  }
}

std::string failureLine(const std::string& message) {
  return "torvenkas: " + visibleText(message) + "\n";
}

std::variant<StartToPlay, StartToEnd> startFromArguments(const std::vector<std::string>& args,
                                                         std::string_view version) {
  const auto parsed = parseCommandLine(std::vector<std::string_view>(args.begin(), args.end()));
  const auto* line = std::get_if<CommandLine>(&parsed);
  // A line that failed to parse gives no --dir, so the usage printed with its error names the
  // directory chosen from the environment alone.
  const auto dir = chooseDataDir(
      dataDirSourcesFromEnvironment(line != nullptr ? line->dir : std::optional<std::string>()));
  const auto record = chooseRecord(line != nullptr ? line->record : RecordChoice::Automatic, dir);
  if (line == nullptr) {
    return StartToEnd{kUsageError,
                      {},
                      "torvenkas: " + std::get<std::string>(parsed) + "\n" +
                          usageText(describe(dir), describe(record))};
  }
  if (line->request == Request::Help) {
    return StartToEnd{0, usageText(describe(dir), describe(record)), {}};
  }
  if (line->request == Request::Version) {
    return StartToEnd{
        0,
        "torvenkas " + std::string(version) + "\nLicence: MIT, copyright The Torvenkas authors\n",
        {}};
  }
  auto start = directoriesToPlay(dir, record);
  if (auto* play = std::get_if<StartToPlay>(&start)) {
    // Only a start that will play carries the cursor setting; a StartToEnd from the preparation is
    // returned as it is.
    play->cursorVisible = cursorWanted(*line, std::getenv("TORVENKAS_CURSOR"));
  }
  return start;
}

}  // namespace tv
