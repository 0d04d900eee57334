/*
 * Draws the slot list with titles fresh from the files, takes one typed answer and loads that
 * slot, going on to the company menu only when the load succeeds.
 */
#include "records/quick_load.h"

#include <optional>
#include <string>

#include "console/text/cp437.h"
#include "records/save_slots.h"
#include "records/slot_screen_parts.h"

namespace tv {

namespace {

// The quick load's answer is a text: only "1" and "2" name a slot.
std::optional<int> slotNamed(const std::string& answer) {
  // The whole text must match, so "01" or "1.0" names no slot here.
  if (answer == "1") return 1;
  if (answer == "2") return 2;
  return std::nullopt;
}

}  // namespace

Screen showQuickLoad(Game& game) {
  Console& console = game.console;
  readSlotTitles(game.files, game.state);
  console.locate(7, 1);
  console.printText("Anna ladattavan pelin numero:"_cp, LineEnd::Yes);
  drawSlotList(console, game.state, 8);
  constexpr std::string_view kPrompt = "1, 2 tai ENTER=takaisin :"_cp;
  // The focus text is built from rows 7 to 9, so the heading and both slot lines must be drawn
  // first.
  console.setFocus(11, 1, console.rowsWords(7, 9) + " " + std::string(kPrompt));
  console.locate(11, 1);
  const std::optional<int> slot = slotNamed(console.inputText(kPrompt, InputForm::Plain));
  if (!slot) return Screen::Options;
  if (const auto error = loadGame(game.state, game.files, *slot)) {
    showFileError(console, *error);
    return Screen::Options;
  }
  return Screen::Company;
}

}  // namespace tv
