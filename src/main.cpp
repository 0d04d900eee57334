// Wiring only: the command line, the game's files' directory and the record's, then the terminal,
// the console, the game; then the screens run. The terminal lives inside the try block so that it
// is restored before any error is printed.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/flow.h"
#include "app/visible_text.h"
#include "console/console.h"
#include "console/files/directory_lock.h"
#include "console/terminal/tty_terminal.h"
#include "game/window_notice.h"
#include "records/interrupted_game.h"

namespace {

constexpr int kUsageError = 2;

// A message may name a path or an argument from outside: its control characters are shown,
// not sent to the terminal.
int fail(const std::string& message) {
  std::fprintf(stderr, "torvenkas: %s\n", tv::visibleText(message).c_str());
  return 1;
}

struct Directories {
  std::filesystem::path files;
  std::filesystem::path record;
};

void runGame(const Directories& directories, bool cursorVisible) {
  // A write waiting for another copy's lock gives up when the game is ending, as every
  // other wait does.
  tv::setLockWaitCut([] { return tv::TtyTerminal::endSignal() != 0; });
  tv::TtyTerminal terminal{std::string(tv::kTooSmallNotice), cursorVisible};
  tv::Console console(terminal);
  tv::Game game(console);
  game.files = tv::GameFiles(directories.files, directories.record);
  try {
    tv::run(game, tv::openingScreen(game));
  } catch (const tv::ProgramEnded&) {
  }
}

std::string describe(const std::variant<std::filesystem::path, std::string>& dir) {
  if (const auto* path = std::get_if<std::filesystem::path>(&dir)) return path->string();
  return std::get<std::string>(dir);
}

// The record the game would read and write beside these files, or why it has none.
std::variant<tv::RecordDir, std::string> chooseRecord(
    tv::RecordChoice choice, const std::variant<std::filesystem::path, std::string>& files) {
  const auto* filesDir = std::get_if<std::filesystem::path>(&files);
  const std::filesystem::path sharedDir = tv::sharedRecordDirFromEnvironment();
  const auto refusal =
      choice == tv::RecordChoice::Own ? std::nullopt : tv::sharedRecordRefusal(sharedDir);
  if (filesDir == nullptr && (choice == tv::RecordChoice::Own || refusal)) {
    return std::get<std::string>(files);
  }
  return tv::chooseRecordDir(choice, filesDir != nullptr ? *filesDir : std::filesystem::path(),
                             sharedDir, refusal);
}

std::string describe(const std::variant<tv::RecordDir, std::string>& record) {
  if (const auto* dir = std::get_if<tv::RecordDir>(&record)) return tv::describeRecordDir(*dir);
  return std::get<std::string>(record);
}

// --help and --version answer and end; an argument the game does not know is refused with
// the usage, as terminal programs do. Otherwise the directory is made ready, or the game is
// refused before the terminal is touched; so is a shared record asked for that this player
// may not write. The directories to play with, or the exit status.
std::variant<Directories, int> handleArguments(int argc, char** argv, bool& cursorVisible) {
  const auto parsed = tv::parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  const auto* line = std::get_if<tv::CommandLine>(&parsed);
  const auto dir = tv::chooseDataDir(tv::dataDirSourcesFromEnvironment(
      line != nullptr ? line->dir : std::optional<std::string>()));
  const auto record =
      chooseRecord(line != nullptr ? line->record : tv::RecordChoice::Automatic, dir);
  if (line == nullptr) {
    std::fprintf(stderr, "torvenkas: %s\n%s", std::get<std::string>(parsed).c_str(),
                 tv::usageText(describe(dir), describe(record)).c_str());
    return kUsageError;
  }
  if (line->request == tv::Request::Help) {
    std::fputs(tv::usageText(describe(dir), describe(record)).c_str(), stdout);
    return 0;
  }
  if (line->request == tv::Request::Version) {
    std::printf("torvenkas %s\nLicence: MIT, copyright The Torvenkas authors\n", TORVENKAS_VERSION);
    return 0;
  }
  cursorVisible = tv::cursorWanted(*line, std::getenv("TORVENKAS_CURSOR"));
  const auto* path = std::get_if<std::filesystem::path>(&dir);
  if (path == nullptr) return fail(std::get<std::string>(dir));
  if (const auto reason = tv::prepareDataDir(*path))
    return fail(tv::dataDirRefusal(*path, *reason));
  const auto* recordDir = std::get_if<tv::RecordDir>(&record);
  if (recordDir == nullptr) return fail(std::get<std::string>(record));
  return Directories{.files = *path, .record = recordDir->dir};
}

}  // namespace

int main(int argc, char** argv) {
  bool cursorVisible = false;
  const auto directories = handleArguments(argc, argv, cursorVisible);
  if (const int* status = std::get_if<int>(&directories)) return *status;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return fail("the game needs a terminal for its input and output");
  }
  try {
    runGame(std::get<Directories>(directories), cursorVisible);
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
