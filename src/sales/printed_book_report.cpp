#include "sales/printed_book_report.h"

#include <array>
#include <optional>
#include <string_view>

#include "console/text/cp437.h"
#include "game/screen_parts.h"
#include "sales/report_rules.h"

namespace tv {

namespace {

constexpr int kResultRow = 13;  // printed, sold, demanded, the tax and the profit
constexpr int kPromptRow = 18;

// A row that shows one number between its label and its unit.
struct NumberRow {
  int row;
  std::string_view label;
  float GameState::*value;
  std::string_view unit;
};

constexpr std::array<NumberRow, 10> kBookRows{{
    {6, "Vuosi           : "_cp, &GameState::year, ""_cp},
    {7, "Kirjan: sivut   : "_cp, &GameState::pages, " sivua."_cp},
    {8, "Henkilöt        : "_cp, &GameState::characters, " henkilöä."_cp},
    {9, "Tapahtumapaikat : "_cp, &GameState::locations, " tapahtumapaikkaa."_cp},
    {10, "Kuvat           : "_cp, &GameState::pictures, " kuvaa."_cp},
    {11, "Hinta           : "_cp, &GameState::price, " latia."_cp},
    {12, "Mainonta        : "_cp, &GameState::advertising, " latia."_cp},
    {13, "Painetut kirjat : "_cp, &GameState::printRun, " kirjaa."_cp},
    {14, "Ostetut kirjat  : "_cp, &GameState::booksSold, " kirjaa."_cp},
    {15, "Halutut kirjat  : "_cp, &GameState::booksDemanded, " kirjaa."_cp},
}};

constexpr NumberRow kProfitRow{17, "Tuotto          : "_cp, &GameState::yearProfit, " latia."_cp};

void drawNumberRow(Console& console, const GameState& state, const NumberRow& row) {
  printValueLine(console, row.row, 1, row.label, state.*row.value, row.unit);
}

void drawTaxRow(Console& console, const GameState& state) {
  console.locate(16, 1);
  console.printText("Vero ("_cp);
  console.printNumber(state.taxRate);
  console.printText("%)  : "_cp);
  console.printNumber(state.taxAmount);
  console.printText(" latia."_cp, LineEnd::Yes);
}

void drawReport(Console& console, const GameState& state) {
  console.locate(1, 30);
  console.printText(state.bookTitle, LineEnd::Yes);
  console.locate(2, 30);
  console.printText(state.authorName, LineEnd::Yes);
  console.locate(4, 1);
  console.printText("Painettu "_cp);
  console.printText(state.pressName);
  console.printText(":llä."_cp, LineEnd::Yes);
  console.locate(5, 1);
  console.printText("Arvo            : "_cp);
  console.printText(state.rankTitle, LineEnd::Yes);
  for (const NumberRow& row : kBookRows) drawNumberRow(console, state, row);
  drawTaxRow(console, state);
  drawNumberRow(console, state, kProfitRow);
}

void drawPrompt(Console& console) {
  console.setColour(Colour::Red);
  console.locate(kPromptRow, 1);
  console.printText("Paina ESCiä!!!"_cp, LineEnd::Yes);
  console.setColour(Colour::Cyan);
  console.setFocus(kResultRow, 1, console.rowsWords(kResultRow, kPromptRow));
}

// The report before the key: a promotion opens its screen, a completed game its closing
// screen; only when neither is due does the key itself count. Nothing when the report
// waits for the next key.
std::optional<Screen> afterKey(GameState& state, char key) {
  switch (closeYearAfterKey(state)) {
    case CareerAfterKey::Promoted: return Screen::Promotion;
    case CareerAfterKey::Completed: return Screen::GameCompletion;
    case CareerAfterKey::None: break;
  }
  if (key == keys::byte::kEsc) return Screen::Company;
  return std::nullopt;
}

}  // namespace

Screen showPrintedBookReport(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  console.clearScreen();
  const Colour colour = closeYearBeforeKeys(state);
  console.setLineMode(LineMode::Rows50);
  console.setColour(colour);
  drawReport(console, state);
  // The career is checked before the key itself: the first key of any kind opens a
  // promotion or ends a completed game.
  for (;;) {
    drawPrompt(console);
    if (const auto next = afterKey(state, console.waitKey())) return *next;
  }
}

}  // namespace tv
