/*
 * Both screens ask for a slot through askSlot and leave at once when it gives none. Otherwise they
 * hand the slot to saveGame or loadGame, which do the file work and return an error for the screen
 * to show. Every path ends at the company menu, whether the file work succeeded or not.
 */
#include "records/save_screens.h"

#include <optional>
#include <string>
#include <string_view>

#include "console/text/cp437.h"
#include "game/lock_wait_notice.h"
#include "records/save_slots.h"
#include "records/slot_screen_parts.h"

namespace tv {

namespace {

constexpr int kTitleRow = 1;
constexpr int kTitleColumn = 30;
constexpr int kSlotListRow = 3;
constexpr int kPromptRow = 6;

// The titles as the files hold them now, under the screen's heading; then the slot asked.
std::optional<int> askSlot(Game& game, std::string_view heading, std::string_view prompt) {
  Console& console = game.console;
  readSlotTitles(game.files, game.state);
  console.clearScreen();
  console.setColour(Colour::LightGrey);
  console.locate(kTitleRow, kTitleColumn);
  console.printText(heading, LineEnd::Yes);
  drawSlotList(console, game.state, kSlotListRow);
  // drawSlotList fills rows 3 and 4 and the focus text is built from them, so this follows the
  // drawing.
  console.setFocus(kPromptRow, 1,
                   console.rowsWords(kSlotListRow, kSlotListRow + 1) + " " + std::string(prompt));
  console.locate(kPromptRow, 1);
  // The number must equal 1 or 2 exactly: 1.5 or 3 gives nothing, which both callers take as going
  // back.
  return slotNumbered(console.inputNumber(prompt, InputForm::Plain));
}

}  // namespace

Screen showSaveScreen(Game& game) {
  const std::optional<int> slot =
      askSlot(game, "Pelin tallennus"_cp, "Anna tallennettava numero(1,2 tai ENTER=takaisin): "_cp);
  if (!slot) return Screen::Company;
  const std::string title = game.console.inputText("Tallennuksen nimi: "_cp, InputForm::Plain);
  // Declared outside the block so that the notice is destroyed before showFileError writes its
  // message.
  std::optional<FileError> error;
  {
    // Where a failure's message goes, below the answer.
    const LockWaitNotice notice(game.console, game.console.row());
    error = saveGame(game.state, game.files, *slot, title);
  }
  if (error) showFileError(game.console, *error);
  return Screen::Company;
}

Screen showLoadScreen(Game& game) {
  const std::optional<int> slot =
      askSlot(game, "Pelin lataus  "_cp, "Anna ladattava numero(1,2 tai ENTER=takaisin): "_cp);
  if (!slot) return Screen::Company;
  if (const auto error = loadGame(game.state, game.files, *slot)) {
    showFileError(game.console, *error);
  }
  return Screen::Company;
}

}  // namespace tv
