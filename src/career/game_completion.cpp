#include "career/game_completion.h"

#include <optional>

#include "career/best_player_record.h"
#include "career/best_player_table.h"
#include "career/completion_rules.h"
#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

constexpr int kTableRow = 7;
constexpr int kWriteErrorRow = kTableRow + 9;

// The player's name for the record, asked on the row below the question; any name is taken.
void askForName(Console& console, GameState& state) {
  console.printText("Pääsit parhaaksi kustantajaksi. Kirjoita nimesi (8 DOS-standr. merkkiä):"_cp,
                    LineEnd::Yes);
  state.bestPlayerName = console.inputText("", InputForm::Plain);
}

void drawResult(Console& console, const GameState& state) {
  printValueLine(console, 3, 2, "Vuosi "_cp, state.year, ", pääsit pelin läpi!!!"_cp);
  printValueLine(console, 4, 2, "Rahaakin sinulle jäi "_cp, state.money, " latia."_cp);
  console.locate(5, 2);
  console.printText("Tässä on paras pelaaja:"_cp, LineEnd::Yes);
}

// Below the table, in the words every file error of the game uses; the result above still
// stands for this run.
void reportWriteError(Console& console, FileError error) {
  console.locate(kWriteErrorRow, 1);
  console.printText(fileErrorMessage(error), LineEnd::Yes);
}

}  // namespace

Screen showGameCompletion(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  console.clearScreen();
  const RecordRead standing = readBestPlayerRecord(game.recordDir);
  const bool newRecord = takesTheRecord(state.money, standing);
  std::optional<FileError> writeError;
  if (newRecord) {
    state.bestMoney = state.money;
    askForName(console, state);
    writeError = writeBestPlayerRecord(heldRecord(state), game.recordDir);
  }
  drawResult(console, state);
  holdStandingRecord(state, game.recordDir, standing, newRecord, !writeError);
  showBestPlayerTable(console, state, kTableRow);
  if (writeError) reportWriteError(console, *writeError);
  waitForEsc(console);
  return Screen::Title;
}

}  // namespace tv
