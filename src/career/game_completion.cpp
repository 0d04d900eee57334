#include "career/game_completion.h"

#include <optional>
#include <string>

#include "career/best_player_record.h"
#include "career/best_player_table.h"
#include "career/completion_rules.h"
#include "console/text/cp437.h"
#include "game/lock_wait_notice.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

constexpr int kTableRow = 7;
constexpr int kWriteErrorRow = kTableRow + 9;
constexpr int kRetryRow = kWriteErrorRow + 1;

// The player's name for the record, asked on the row below the question; any name is taken.
// Keys typed while reading the report are dropped first, so that they do not become the name.
void askForName(Console& console, GameState& state) {
  constexpr std::string_view question =
      "Pääsit parhaaksi kustantajaksi. Kirjoita nimesi (8 DOS-standr. merkkiä):"_cp;
  console.printText(question, LineEnd::Yes);
  console.setFocus(console.row(), console.column(), question);
  console.discardTypeahead();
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

void blankRow(Console& console, int row) {
  console.locate(row, 1);
  console.printText(std::string(kColumns, ' '));
}

// Asked below the message when another copy of the game was writing and did not finish in
// time: the player, whose name would otherwise be lost with this run, may try again once it
// has. Answered, the question goes; the message too when the player tries again.
bool askToTryAgain(Console& console) {
  const Colour colour = console.colour();
  console.setColour(Colour::Red);
  console.locate(kRetryRow, 1);
  console.printText("Yritetäänkö uudelleen (k/e)? "_cp);
  console.setColour(colour);
  const bool again = console.waitKey() == 'k';
  blankRow(console, kRetryRow);
  if (again) blankRow(console, kWriteErrorRow);
  return again;
}

// The new record written, the screen saying so while it waits for another copy's write; while
// that copy keeps it out, the result is shown with the message and the player asked whether
// to try again. The error that stood when the player stopped trying, if any.
std::optional<FileError> writeRecord(Game& game) {
  for (;;) {
    std::optional<FileError> error;
    {
      const LockWaitNotice notice(game.console, kWriteErrorRow);
      error = writeBestPlayerRecord(heldRecord(game.state), game.files);
    }
    if (error != FileError::Busy) return error;
    drawResult(game.console, game.state);
    showBestPlayerTable(game.console, game.state, kTableRow);
    reportWriteError(game.console, *error);
    if (!askToTryAgain(game.console)) return error;
  }
}

}  // namespace

Screen showGameCompletion(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  console.clearScreen();
  const RecordRead standing = readBestPlayerRecord(game.files);
  const bool newRecord = takesTheRecord(state.money, standing);
  std::optional<FileError> writeError;
  if (newRecord) {
    state.bestMoney = state.money;
    askForName(console, state);
    writeError = writeRecord(game);
  }
  drawResult(console, state);
  holdStandingRecord(state, game.files, standing, newRecord, !writeError);
  showBestPlayerTable(console, state, kTableRow);
  if (writeError) reportWriteError(console, *writeError);
  // Without a name to ask, the screen first shows here; a key typed on the report before it
  // must not take it away unseen.
  console.setFocus(3, 2, console.rowsWords(3, kWriteErrorRow));
  if (!newRecord) console.discardTypeahead();
  waitForEsc(console);
  return Screen::Title;
}

}  // namespace tv
