/*
 * Sells presses and hires authors by the same steps: draw the catalogue below the bank menu, read
 * a choice, look it up, and let buyPress or hireAuthor decide and change the state. A choice that
 * names no offer skips the purchase without a message. Both screens return to the bank whatever
 * the outcome.
 */
#include "bank/presses_authors.h"

#include <array>
#include <string>
#include <string_view>

#include "bank/bank_rules.h"
#include "bank/catalogues.h"
#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

using PurchaseMessage = OutcomeMessage<PurchaseOutcome>;

// Both flags can be set at once: a player with 5000000 who owns the Filips acg22 and chooses it
// again lacks the 7000000 and already has that press. The first message goes to row 18, where the
// number was typed.
constexpr std::array<PurchaseMessage, 2> kPressMessages{{
    {&PurchaseOutcome::tooLittleMoney, 18, 1, "Sinulla ei ole tarpeeksi rahaa tähän!"_cp},
    {&PurchaseOutcome::alreadyOwned, 19, 1, "Et voi ostaa samaa painokonetta!"_cp},
}};

constexpr std::array<PurchaseMessage, 2> kAuthorMessages{{
    {&PurchaseOutcome::tooLittleMoney, 17, 5, "Sinulla ei ole rahaa tähän!"_cp},
    {&PurchaseOutcome::alreadyOwned, 18, 5, "Et voi palkata samaa kirjailijaa!"_cp},
}};

void printLine(Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.printText(text, LineEnd::Yes);
}

// The catalogue lines start at column 5 of rows 9 to 12; being too long for the rest of
// those rows, the console carries each to column 1 of the row below.
void drawPressCatalogue(Console& console, const GameState& state) {
  int row = 9;
  for (const PressOffer& press : kPresses) printLine(console, row++, 5, press.catalogueLine);
  // Row 14 is the first free one: the fourth catalogue line is placed on row 12 but carried to row
  // 13.
  printLine(console, 14, 1,
            "Alkuperäinen = Sony II 144bbs  250000 kirjojenpainatuskapasiteetti = 20000"_cp);
  console.locate(15, 1);
  console.printText("Nykyinen = "_cp);
  console.printText(state.pressName, LineEnd::Yes);
  printValueLine(console, 16, 1, "Rahasi: "_cp, state.money, " latia.    "_cp);
  printLine(console, 17, 1, "Anna koneen numero(1,2,3,4 tai enter=pois)"_cp);
}

void drawAuthorCatalogue(Console& console, const GameState& state) {
  int row = 9;
  for (const AuthorOffer& author : kAuthors) printLine(console, row++, 5, author.catalogueLine);
  printValueLine(console, 13, 5, "Rahasi                 :"_cp, state.money, " latia.    "_cp);
  printLine(console, 14, 5, "Alkuperäinen kirjailija: Aapo Kivirant"_cp);
  console.locate(15, 5);
  console.printText("Nykyinen kirjailija    : "_cp);
  console.printText(state.authorName, LineEnd::Yes);
}

}  // namespace

Screen showPressPurchase(Game& game) {
  Console& console = game.console;
  drawPressCatalogue(console, game.state);
  console.setFocus(17, 1, console.rowsWords(9, 17));
  console.locate(18, 1);
  // The number must equal an offer's exactly, so 2.5 or 5 finds nothing.
  const PressOffer* press = findPress(console.inputNumber("", InputForm::Plain));
  if (press != nullptr) showOutcomeMessages(console, kPressMessages, buyPress(game.state, *press));
  return Screen::Bank;
}

Screen showAuthorHire(Game& game) {
  Console& console = game.console;
  drawAuthorCatalogue(console, game.state);
  console.setFocus(15, 5, console.rowsWords(9, 15));
  console.locate(16, 5);
  // Authors are matched as text, not as a number, so "01" does not choose the first. The result
  // points into kAuthors and does not depend on the typed text staying alive.
  const AuthorOffer* author = findAuthor(console.inputText("", InputForm::Plain));
  if (author != nullptr)
    showOutcomeMessages(console, kAuthorMessages, hireAuthor(game.state, *author));
  return Screen::Bank;
}

}  // namespace tv
