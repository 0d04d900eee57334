/*
 * Runs the company menu and the quit question, each of which draws itself, reads one answer and
 * returns the screen to show next. Typed commands are looked up in a table that holds the next
 * screen, and an unknown one leads back to the same menu.
 */
#include "game/company_menu.h"

#include <array>
#include <string_view>

#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

constexpr int kPromptRow = 10;
constexpr int kPromptColumn = 30;

struct MenuLine {
  int row;
  int column;
  std::string_view text;
};

// The rows end just above kPromptRow. The third line starts one column earlier so that its bracket
// lines up with the others.
constexpr std::array kMenuLines{
    MenuLine{4, 30, "[U]usi kirja"_cp},    MenuLine{5, 30, "[P]ankki"_cp},
    MenuLine{6, 29, "T[I]lastotiedot"_cp}, MenuLine{7, 30, "[T]allenna "_cp},
    MenuLine{8, 30, "[L]ataa"_cp},         MenuLine{9, 30, "[A]pua    "_cp},
};

enum class Action { NewBook, Go };

// Just the two listed spellings match: "exit" and "EXIT" do, "Exit" does not.
struct Command {
  std::string_view lower;
  std::string_view upper;
  Action action;
  Screen next;
  bool matches(std::string_view typed) const { return typed == lower || typed == upper; }
};

constexpr std::array kCommands{
    Command{"u", "U", Action::NewBook, Screen::BookForm},
    Command{"p", "P", Action::Go, Screen::Bank},
    Command{"i", "I", Action::Go, Screen::Statistics},
    Command{"t", "T", Action::Go, Screen::SaveGame},
    Command{"l", "L", Action::Go, Screen::LoadGame},
    Command{"a", "A", Action::Go, Screen::Help},
    Command{"exit", "EXIT", Action::Go, Screen::QuitQuestion},
};

void drawMenu(Console& console) {
  console.clearScreen();
  console.setColour(Colour::DarkGrey);
  console.locate(2, 27);
  console.printText("*K*u*s*t*a*n*t*a*m*o*"_cp, LineEnd::Yes);
  console.setColour(Colour::LightGrey);
  for (const MenuLine& line : kMenuLines) {
    console.locate(line.row, line.column);
    console.printText(line.text, LineEnd::Yes);
  }
}

Screen refuseUnknownCommand(Console& console) {
  console.setColour(Colour::LightGrey);
  showRefusal(console, 11, kPromptColumn, "Tuntematon komento"_cp);
  return Screen::Company;
}

}  // namespace

Screen showCompanyMenu(Game& game) {
  Console& console = game.console;
  // Set on each visit to the menu, so rates changed elsewhere do not last past it.
  game.state.interestRate = kInterestRate;
  game.state.taxRate = kTaxRate;
  drawMenu(console);
  // The focus text is taken from the menu rows on the console, so the menu must be drawn before
  // this.
  console.setFocus(kPromptRow, kPromptColumn, console.rowsWords(4, 9));
  const Command* command = findCommand(kCommands, readCommand(console, kPromptRow, kPromptColumn));
  if (command == nullptr) return refuseUnknownCommand(console);
  if (command->action == Action::NewBook) {
    // The old book is cleared before the form opens; the other commands leave it as it is.
    resetBook(game.state);
    console.clearScreen();
  }
  return command->next;
}

Screen showQuitQuestion(Game& game) {
  Console& console = game.console;
  console.clearScreen();
  console.setColour(Colour::Red);
  console.locate(9, 15);
  console.printText("Oletko varma, että haluat poistua pelistä (k/e)? "_cp, LineEnd::Yes);
  console.setColour(Colour::LightGrey);
  console.setFocus(9, 15, console.rowWords(9));
  console.locate(10, 15);
  // Any answer other than a lower-case "k", an empty one included, goes back to the company menu.
  return console.inputText("", InputForm::Plain) == "k" ? Screen::Title : Screen::Company;
}

}  // namespace tv
