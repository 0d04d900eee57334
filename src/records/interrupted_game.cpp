/*
 * Keeps a game that was broken off as a pair of files, a save and a title, and offers it to the
 * player. openingScreen chooses the offer when either file is there; the screen then reads the
 * pair, shows what it holds and asks. An unreadable save, a yes and a no all lead to the removal
 * of the pair, and only a yes copies the record into the game state and goes on to the company
 * menu.
 */
#include "records/interrupted_game.h"

#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "console/platform/local_clock.h"
#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

constexpr int kTextColumn = 15;
constexpr int kHeadingRow = 8;
// The game's details hang from the heading, down to row 13, but this row is fixed: moving the
// heading down by two would print the money on the question's row.
constexpr int kQuestionRow = 15;

bool fileThere(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as there. So does a path that
  // cannot be examined, whose type is none rather than not_found.
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

std::string twoDigits(int value) {
  // Keeps the last two digits, padded with a zero: 7 gives "07" and 59 gives "59".
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

void drawHeading(Console& console) {
  console.clearScreen();
  console.setLineMode(LineMode::Rows50);
  console.setColour(Colour::Cyan);
  console.locate(kHeadingRow, kTextColumn);
  console.printText("Edellinen peli jäi kesken."_cp, LineEnd::Yes);
}

void drawGame(Console& console, const InterruptedGame& game) {
  console.setColour(Colour::LightGrey);
  console.locate(kHeadingRow + 1, kTextColumn);
  console.printText(game.title, LineEnd::Yes);
  console.locate(kHeadingRow + 3, kTextColumn);
  // A record without extras has no company name; the line is then left blank.
  console.printText(game.record.extras ? game.record.extras->companyName : std::string(),
                    LineEnd::Yes);
  printValueLine(console, kHeadingRow + 4, kTextColumn, "Vuosi "_cp, game.record.year, ""_cp);
  printValueLine(console, kHeadingRow + 5, kTextColumn, "Rahaa "_cp, game.record.money,
                 " latia"_cp);
}

bool askToGoOn(Console& console) {
  console.setColour(Colour::Red);
  console.locate(kQuestionRow, kTextColumn);
  console.printText("Jatketaanko keskeytynyttä peliä (k/e)? "_cp, LineEnd::Yes);
  console.setColour(Colour::LightGrey);
  console.locate(kQuestionRow + 1, kTextColumn);
  // Only exactly "k" goes on. Enter alone, or a capital "K", counts as a no, after which the kept
  // game is removed.
  return console.inputText("", InputForm::Plain) == "k";
}

}  // namespace

std::string interruptedGameTitle(std::time_t when) {
  std::string title = "Keskeytetty";
  // Without a local time the title is the bare word.
  const std::optional<std::tm> moment = platform::localTimeOf(when);
  if (!moment) return title;
  const std::tm& local = *moment;
  // tm_mon counts from 0 and tm_year from 1900. Only the minutes are padded, so seven past nine
  // ends in "klo 9.07".
  return title + " " + std::to_string(local.tm_mday) + "." + std::to_string(local.tm_mon + 1) +
         "." + std::to_string(local.tm_year + 1900) + " klo " + std::to_string(local.tm_hour) +
         "." + twoDigits(local.tm_min);
}

std::optional<FileError> writeInterruptedGame(const GameState& state, const GameFiles& files,
                                              std::string_view title) {
  return saveGameAs(state, files, kInterruptedGameFiles, title);
}

bool interruptedGameExists(const GameFiles& files) {
  // One file of the pair is enough, so that a leftover half is also found and cleared away by the
  // screen.
  return fileThere(files.saves() / kInterruptedGameFiles.save) ||
         fileThere(files.saves() / kInterruptedGameFiles.title);
}

std::variant<InterruptedGame, FileError> readInterruptedGame(const GameFiles& files) {
  auto read = readSaveFileNamed(files, kInterruptedGameFiles.save);
  // The save decides whether there is a game; the title is read only after it.
  if (const FileError* error = std::get_if<FileError>(&read)) return *error;
  return InterruptedGame{std::get<SaveRecord>(std::move(read)),
                         readTitleFile(files, kInterruptedGameFiles.title)};
}

// The empty commit tells the file layer's observer (the page's storage) that files changed.
void removeInterruptedGame(const GameFiles& files) {
  FileTransaction transaction = files.savesTransaction();
  std::error_code ignored;
  for (const std::string_view name : {kInterruptedGameFiles.save, kInterruptedGameFiles.title}) {
    // Errors are ignored so that a missing file does not keep the other from being removed.
    std::filesystem::remove(files.saves() / name, ignored);
  }
  (void)transaction.commit();
}

Screen openingScreen(const Game& game) {
  return interruptedGameExists(game.files) ? Screen::InterruptedGame : Screen::Title;
}

Screen showInterruptedGame(Game& game) {
  Console& console = game.console;
  drawHeading(console);
  const auto read = readInterruptedGame(game.files);
  if (const FileError* error = std::get_if<FileError>(&read)) {
    // Removed before the message waits for its key, so the unreadable game is not offered again.
    removeInterruptedGame(game.files);
    showRefusal(console, kHeadingRow + 2, kTextColumn, fileErrorMessage(*error));
    return Screen::Title;
  }
  const InterruptedGame& kept = std::get<InterruptedGame>(read);
  drawGame(console, kept);
  const bool goOn = askToGoOn(console);
  // The record is already in memory, so the files can go whatever the answer was; `kept` refers
  // into `read`, which lives until the function returns.
  removeInterruptedGame(game.files);
  if (!goOn) return Screen::Title;
  readSlotTitles(game.files, game.state);
  applySaveRecord(game.state, kept.record);
  return Screen::Company;
}

}  // namespace tv
