/*
 * Turns a command typed at the bank menu into the next Screen, and runs three items that show or
 * change the player's money and debt. Screens never call each other: each returns the Screen to go
 * to. The menu fills rows 1 to 7 and reads its command on row 8, so the items write from row 9
 * down and leave it visible. Amounts typed here are judged and booked by repayDebt and takeLoan.
 */
#include "bank/bank_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "bank/bank_rules.h"
#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

struct BankCommand {
  std::string_view command;  // compared exactly: "exit" only in lower case
  Screen next;
  bool matches(std::string_view typed) const { return typed == command; }
};

constexpr std::array<BankCommand, 6> kCommands{{
    {"1"_cp, Screen::BankAccounts},
    {"2"_cp, Screen::BankRepayment},
    {"3"_cp, Screen::BankLoan},
    {"4"_cp, Screen::BankPresses},
    {"5"_cp, Screen::BankAuthors},
    {"exit"_cp, Screen::Company},
}};

struct MenuLine {
  int row;
  int column;
  std::string_view text;
};

constexpr std::array<MenuLine, 6> kMenuLines{{
    {1, 35, "Pankki"_cp},
    {3, 5, "1.) Katso tilit&ym.  "_cp},
    {4, 5, "2.) Maksa velkoja"_cp},
    {5, 5, "3.) Ota lainaa   "_cp},
    {6, 5, "4.) Osta uusi painatuskone"_cp},
    {7, 5, "5.) Palkkaa kirjailija"_cp},
}};

constexpr int kCommandRow = 8;
constexpr int kItemColumn = 5;

// The entries point at separate flags, so both can apply to one answer and each has its own row.
// With a debt of 100 and money of 50, typing 200 sets both.
constexpr std::array<OutcomeMessage<RepaymentOutcome>, 2> kRepaymentMessages{{
    {&RepaymentOutcome::moreThanDebt, 13, kItemColumn, "Sinulla ei ole velkaa niin paljon!"_cp},
    {&RepaymentOutcome::moreThanMoney, 14, kItemColumn, "Sinulla ei ole rahaa niin paljon!"_cp},
}};

// A loan has a single outcome, so at most one entry applies. Both limits are strict: at a debt of
// exactly 500000 a loan of 1000000 is granted, and the new debt of 1500000 makes the next one
// TooMuchDebt.
constexpr std::array<OutcomeMessage<LoanOutcome>, 2> kLoanMessages{{
    {LoanOutcome::TooMuchDebt, 13, kItemColumn, "Sinulla on liikaa vanhoja lainoja!"_cp},
    {LoanOutcome::TooLarge, 14, kItemColumn, "Et voi ottaa enempää kuin 1000 000 latia!"_cp},
}};

// One item line below the menu: label, the value in the number format, and its unit.
void printItemLine(Console& console, int row, std::string_view label, float value,
                   std::string_view unit) {
  printValueLine(console, row, kItemColumn, label, value, unit);
}

void drawMenu(Console& console) {
  console.clearScreen();
  for (const MenuLine& line : kMenuLines) {
    console.locate(line.row, line.column);
    console.printText(line.text, LineEnd::Yes);
  }
}

// The amount typed below a question on row 11.
float askAmount(Console& console, std::string_view question) {
  console.locate(11, kItemColumn);
  console.printText(question, LineEnd::Yes);
  // The range takes in rows 9 and 10, where the callers print debt and money, so those lines must
  // be on the screen before the question is asked.
  console.setFocus(11, kItemColumn, console.rowsWords(9, 11));
  console.locate(12, kItemColumn);
  return console.inputNumber("", InputForm::Question);
}

}  // namespace

Screen showBankMenu(Game& game) {
  Console& console = game.console;
  drawMenu(console);
  console.setFocus(kCommandRow, kItemColumn, console.rowsWords(1, 7));
  const std::string typed = readCommand(console, kCommandRow, kItemColumn);
  // An empty answer matches no entry either, so it is refused like an unknown command and the menu
  // is drawn again.
  if (const BankCommand* command = findCommand(kCommands, typed)) return command->next;
  showRefusal(console, 9, kItemColumn, "Tuntematon komento"_cp);
  return Screen::Bank;
}

Screen showAccountView(Game& game) {
  Console& console = game.console;
  const GameState& state = game.state;
  printItemLine(console, 9, "Raha :"_cp, state.money, " latia.    "_cp);
  printItemLine(console, 10, "Velat:"_cp, state.debt, " latia.    "_cp);
  printItemLine(console, 11, "Maksetut velat:"_cp, state.debtPaid, " latia.    "_cp);
  console.locate(12, kItemColumn);
  console.printText("Painokoneen nimi: "_cp);
  console.printText(state.pressName, LineEnd::Yes);
  printItemLine(console, 13, "Painokoneen kapasiteetti:"_cp, state.pressBookCapacity,
                " kirjaa.    "_cp);
  console.setFocus(9, kItemColumn, console.rowsWords(9, 13));
  // Returning to the menu clears the screen, so without this wait the figures would vanish before
  // they could be read.
  console.waitKey();
  return Screen::Bank;
}

Screen showRepayment(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  printItemLine(console, 9, "Sinulla on velkaa: "_cp, state.debt, " latia.       "_cp);
  printItemLine(console, 10, "Sinulla on rahaa : "_cp, state.money, " latia.       "_cp);
  const float amount = askAmount(console, "Paljonko haluat maksaa velkoja?"_cp);
  // The payment is booked before any message is shown; rows 9 and 10 keep the figures from before
  // it.
  showOutcomeMessages(console, kRepaymentMessages, repayDebt(state, amount));
  return Screen::Bank;
}

Screen showLoan(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  console.setColour(Colour::LightGrey);
  printItemLine(console, 9, "Sinulla on velkaa: "_cp, state.debt, " latia.      "_cp);
  printItemLine(console, 10, "Sinulla on rahaa : "_cp, state.money, " latia.      "_cp);
  const float amount = askAmount(console, "Paljonko pyydät lainaa?"_cp);
  showOutcomeMessages(console, kLoanMessages, takeLoan(state, amount));
  return Screen::Bank;
}

}  // namespace tv
