#include "books/book_form.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "books/cost_step.h"
#include "books/print_check.h"
#include "console/text/cp437.h"
#include "game/form_rows.h"
#include "game/screen_parts.h"
#include "game/store.h"
#include "sales/settlement.h"

namespace tv {

namespace {

// ---- Drawing ----------------------------------------------------------------------------

using items::number;
using items::text;

constexpr std::nullopt_t kRowColour =
    std::nullopt;  // the line takes its row's cell of formRowColours
constexpr Colour kPlainColour = Colour::LightGrey;
constexpr Colour kHeadingColour = Colour::DarkGrey;
constexpr std::size_t kTitleLength = 25;
constexpr int kFormColumn = 20;  // where the cursor's rows start
constexpr LineItem title = items::words(&GameState::bookTitle, kTitleLength);

constexpr auto kSeparatorDashes = [] {
  std::array<char, 79> dashes{};
  dashes.fill('-');
  return dashes;
}();
constexpr std::string_view kSeparator{kSeparatorDashes.data(), kSeparatorDashes.size()};

// One line of the form, placed at its row and column; its items follow one another and the
// last ends the line. The separator is placed on row 16 after the advertising line, and the
// print rule carries it to row 17.
struct FormLine {
  int row;
  int column;
  std::optional<Colour> colour;
  std::array<LineItem, 6> items;
};

// clang-format off
constexpr std::array<FormLine, 19> kFormLines{{
    {1, 22, kHeadingColour, {text("Uusi kirja"_cp)}},
    {2, 25, kPlainColour, {text("Paina ESCiä palataksesi."_cp)}},
    {form::kTitleRow, 20, kRowColour, {text("Kirjan nimi                     "_cp), title}},
    {form::kPagesRow, 20, kRowColour,
     {text("Sivumäärä (tekstiä)            "_cp), number(&GameState::pages), text(" sivua. "_cp)}},
    {5, 20, kRowColour,
     {text("Henkilöittenmäärä              "_cp), number(&GameState::characters),
      text(" henkilöä. "_cp)}},
    {6, 20, kRowColour,
     {text("Tapahtumapaikat                "_cp), number(&GameState::locations),
      text(" tapahtumapaikkaa. "_cp)}},
    {7, 20, kRowColour,
     {text("Kuvien määrä (1 kuva = 1 sivu) "_cp), number(&GameState::pictures),
      text(" kuvaa. "_cp)}},
    {8, 20, kRowColour,
     {text("Kirjan hinta                   "_cp), number(&GameState::price), text(" latia. "_cp)}},
    {9, 20, kRowColour,
     {text("Painettavien kirjojen määrä    "_cp), number(&GameState::printRun),
      text(" kirjaa. "_cp)}},
    {10, 20, kRowColour,
     {text("Mainonta                       "_cp), number(&GameState::advertising),
      text(" latia.         "_cp)}},
    {form::kPrintRow, 20, kRowColour, {text("Painata kirja!!!"_cp)}},
    {13, 15, kPlainColour,
     {text("Kirjan kustannuskulut  "_cp), number(&GameState::productionCost), text(" latia."_cp),
      text("/"_cp), number(&GameState::printRun), text("kirjaa.      "_cp)}},
    {14, 15, kPlainColour,
     {text("Kirjailijan vaatima palkkio"_cp), number(&GameState::authorFee), text(" latia/"_cp),
      number(&GameState::printRun), text("kirjaa.       "_cp)}},
    {15, 15, kPlainColour,
     {text("Kirjoista tuleva voitto "_cp), number(&GameState::expectedIncome), text(" latia"_cp),
      text("/"_cp), number(&GameState::printRun), text(" kirjaa.      "_cp)}},
    {16, 15, kPlainColour,
     {text("Mainonta                "_cp), number(&GameState::advertising),
      text(" latia.       "_cp)}},
    {16, 15, kPlainColour, {text(kSeparator)}},
    {18, 15, kPlainColour,
     {text("Yhteenlaskettu summa    "_cp), number(&GameState::totalSum),
      text(" latia.            "_cp)}},
    {19, 15, kPlainColour,
     {text("Painoon tarvittava raha "_cp), number(&GameState::moneyNeeded),
      text(" latia.             "_cp)}},
    {20, 15, kPlainColour,
     {text("Rahasi                  "_cp), number(&GameState::money),
      text(" latia.             "_cp)}},
}};
// clang-format on

Colour lineColour(const FormLine& line, const GameState& state) {
  if (line.colour) return *line.colour;
  return colourNumbered(static_cast<int>(state.formRowColours[form::colourCell(line.row)]));
}

void drawLine(Console& console, const GameState& state, const FormLine& line) {
  console.setColour(lineColour(line, state));
  console.locate(line.row, line.column);
  printItems(console, state, line.items);
}

// Draws over the previous pass without clearing: the unit texts' trailing blanks erase what
// a longer value left behind.
void drawForm(Console& console, const GameState& state) {
  for (const FormLine& line : kFormLines) drawLine(console, state, line);
  console.setColour(kPlainColour);
  const int row = static_cast<int>(state.formRow);
  console.setFocus(row, kFormColumn, console.rowWords(row, kFormColumn));
}

// ---- Keys -------------------------------------------------------------------------------

// How a pass goes on after its key.
enum class AfterKey {
  CostStep,   // the cost step and its delay, then the next pass
  NextPass,   // straight to the next drawing
  ToCompany,  // leave the form
  ToReport,   // a book went to print
};

// The steps of one value row, one for each key that steps it. The steps are added as they
// are; the cost step that follows brings the value back within its bounds.
struct Steps {
  float left;
  float right;
  float pageDown;
  float pageUp;
};

struct ValueRow {
  int row;
  float GameState::*field;
  Steps steps;
};

// clang-format off
constexpr std::array<ValueRow, 7> kValueRows{{
    {form::kPagesRow, &GameState::pages,       {-5,    +5,    -50,    +50}},
    {5,               &GameState::characters,  {-1,    +1,    -10,    +10}},
    {6,               &GameState::locations,   {-1,    +1,    -10,    +10}},
    {7,               &GameState::pictures,    {-1,    +1,    -10,    +10}},
    {8,               &GameState::price,       {-2,    +2,    -10,    +10}},
    {9,               &GameState::printRun,    {-200,  +200,  -1000,  +1000}},
    {10,              &GameState::advertising, {-5000, +5000, -10000, +10000}},
}};
// clang-format on

struct StepKey {
  std::string_view key;
  float Steps::*step;
};

constexpr std::array<StepKey, 4> kStepKeys{{
    {keys::kLeft, &Steps::left},
    {keys::kRight, &Steps::right},
    {keys::kPageDown, &Steps::pageDown},
    {keys::kPageUp, &Steps::pageUp},
}};

bool onRow(const GameState& state, int row) { return state.formRow == static_cast<float>(row); }

// A step key on a value row steps its value; elsewhere it does nothing.
void stepValue(GameState& state, std::string_view key) {
  const auto stepKey = std::find_if(kStepKeys.begin(), kStepKeys.end(),
                                    [&](const StepKey& candidate) { return candidate.key == key; });
  const auto row = std::find_if(kValueRows.begin(), kValueRows.end(),
                                [&](const ValueRow& value) { return onRow(state, value.row); });
  if (stepKey == kStepKeys.end() || row == kValueRows.end()) return;
  float& value = state.*row->field;
  store(value, double(value) + row->steps.*stepKey->step);
}

AfterKey leaveForm(Game&) { return AfterKey::ToCompany; }

AfterKey moveUp(Game& game) {
  store(game.state.formRow, double(game.state.formRow) - 1);
  return AfterKey::CostStep;
}

AfterKey moveDown(Game& game) {
  store(game.state.formRow, double(game.state.formRow) + 1);
  return AfterKey::CostStep;
}

// The title is typed after "? " at the end of the title row; "exit" leaves the form.
AfterKey enterTitle(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  console.locate(form::kTitleRow, 50);
  state.bookTitle = console.inputText("", InputForm::Question).substr(0, kTitleLength);
  console.clearScreen();
  if (state.bookTitle == "exit") return AfterKey::ToCompany;
  state.formRow = form::kPagesRow;
  return AfterKey::CostStep;
}

constexpr std::array<OutcomeMessage<PrintCheck>, 2> kPrintRefusals{{
    {&PrintCheck::noTitle, 21, 15, "Et antanut kirjalle nimeä!!!"_cp},
    {&PrintCheck::tooLittleMoney, 22, 15,
     "Sinulla ei ole tarpeeksi rahaa kirjan painamiseen!!!"_cp},
}};

// Printing is confirmed only with a lower-case "k". Every refusal that holds is shown; a
// book the money does not cover sends the cursor back to the title row.
AfterKey confirmPrinting(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  console.setColour(Colour::Red);
  console.locate(form::kPrintRow, 30);
  constexpr std::string_view question =
      "Oletko varma, että haluat painattaa kirjan näillä arvoilla(k/e)?"_cp;
  console.printText(question, LineEnd::Yes);
  console.setFocus(console.row() - 1, 1, question);  // too long for its row: on the next
  if (console.waitKey() == 'k') {
    const PrintCheck check = checkPrinting(state);
    showOutcomeMessages(console, kPrintRefusals, check, LineEnd::No);
    if (check.passes()) {
      printBook(state, game.random, game.secondsSinceMidnight());
      return AfterKey::ToReport;
    }
    if (check.tooLittleMoney) state.formRow = form::kTitleRow;
  }
  console.clearScreen();
  return AfterKey::NextPass;
}

constexpr int kAnyRow = 0;

// The keys that do more than step a value, each on its row (kAnyRow: on every row).
struct KeyAction {
  std::string_view key;
  int row;
  AfterKey (*act)(Game&);
};

constexpr std::array<KeyAction, 5> kKeyActions{{
    {keys::kEsc, kAnyRow, leaveForm},
    {keys::kUp, kAnyRow, moveUp},
    {keys::kDown, kAnyRow, moveDown},
    {keys::kRight, form::kTitleRow, enterTitle},
    {keys::kEnter, form::kPrintRow, confirmPrinting},
}};

// Every key has at most one meaning on a given row; any other key just lets the pass go on.
AfterKey actOnKey(Game& game, std::string_view key) {
  for (const KeyAction& action : kKeyActions) {
    if (action.key == key && (action.row == kAnyRow || onRow(game.state, action.row))) {
      return action.act(game);
    }
  }
  stepValue(game.state, key);
  return AfterKey::CostStep;
}

}  // namespace

// The company menu has reset the book and cleared the screen; the first pass draws the reset
// values, and its cost step brings them to their lower bounds.
Screen showBookForm(Game& game) {
  for (;;) {
    drawForm(game.console, game.state);
    switch (actOnKey(game, game.console.pollKey())) {
      case AfterKey::ToCompany: return Screen::Company;
      case AfterKey::ToReport: return Screen::PrintedBookReport;
      case AfterKey::NextPass: break;
      case AfterKey::CostStep:
        applyCostStep(game.state);
        game.console.delaySteps(delayStepCount(game.state.slowdown));
        break;
    }
  }
}

}  // namespace tv
