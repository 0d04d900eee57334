/*
 * Shows the title and a menu that is worked with the arrow keys and Enter or with letters. The
 * title is drawn once; each pass then redraws the items, polls a key and lets it either change the
 * highlight or yield the next screen. The highlight lives in the game record, so it is still on
 * the same row when the player comes back.
 */
#include "game/title_menu.h"

#include <array>
#include <optional>
#include <string_view>

#include "console/text/cp437.h"
#include "game/store.h"

namespace tv {

namespace {

constexpr Colour kTitleColour = Colour::Cyan;
constexpr Colour kHighlightColour = Colour::Red;
constexpr int kFirstItemRow = 10;
constexpr int kLastItemRow = 14;
constexpr int kItemColumn = 31;

// How an item is left: straight to its screen, to its screen after a clear, or out of the program,
// which also restores the line mode.
enum class Leave { ToScreen, ClearThenScreen, EndProgram };

struct MenuItem {
  int row;  // also the value of mainMenuChoice that highlights it
  std::string_view text;
  char letter;
  Leave how;
  Screen next;
};

constexpr std::array kMenuItems{
    MenuItem{10, "Uusi peli"_cp, 'u', Leave::ToScreen, Screen::NewGame},
    MenuItem{11, "Tekijät ja apua"_cp, 't', Leave::ToScreen, Screen::Credits},
    MenuItem{12, "Säätimet"_cp, 's', Leave::ToScreen, Screen::Options},
    MenuItem{13, "Parhaat pisteet"_cp, 'p', Leave::ClearThenScreen, Screen::BestPlayerView},
    MenuItem{14, "uLos pelistä"_cp, 'l', Leave::EndProgram, Screen::Exit},
};

void drawTitle(Console& console) {
  console.clearScreen();
  console.setColour(kTitleColour);
  console.setLineMode(LineMode::Rows50);
  console.locate(8, 23);
  console.printText("***T*O*R*V*E*N*K*A*S* *P*E*L*I***"_cp, LineEnd::Yes);
}

void drawItems(Console& console, float choice) {
  for (const MenuItem& item : kMenuItems) {
    // Exact comparison works here because the choice moves in whole steps, and whole numbers this
    // small are exact in a float.
    const bool highlighted = static_cast<float>(item.row) == choice;
    console.setColour(highlighted ? kHighlightColour : kTitleColour);
    console.locate(item.row, kItemColumn);
    console.printText(item.text, LineEnd::Yes);
    if (highlighted) console.setFocus(item.row, kItemColumn, item.text);
  }
}

// Every way out of the program goes back to 25 rows first.
Screen endProgram(Console& console, bool clear) {
  console.setLineMode(LineMode::Rows25);
  if (clear) {
    console.clearScreen();
    // Exit leads to no further screen that would draw, so the cleared picture has to be shown
    // here.
    console.showNow();
  }
  return Screen::Exit;
}

Screen leaveBy(Console& console, const MenuItem& item) {
  switch (item.how) {
    case Leave::EndProgram: return endProgram(console, false);
    case Leave::ClearThenScreen: console.clearScreen(); return item.next;
    case Leave::ToScreen: break;
  }
  return item.next;
}

// Gives nullptr when the choice is on no item's row; Enter then falls through to the other key
// tests.
const MenuItem* highlightedItem(float choice) {
  for (const MenuItem& item : kMenuItems) {
    if (static_cast<float>(item.row) == choice) return &item;
  }
  return nullptr;
}

const MenuItem* itemWithLetter(const std::string& key) {
  for (const MenuItem& item : kMenuItems) {
    // The size test keeps a longer key string that merely begins with the letter from matching.
    // Only the small letters of the table match.
    if (key.size() == 1 && key[0] == item.letter) return &item;
  }
  return nullptr;
}

void moveHighlight(GameState& state, const std::string& key) {
  if (key == keys::kUp) store(state.mainMenuChoice, double(state.mainMenuChoice) - 1);
  if (key == keys::kDown) store(state.mainMenuChoice, double(state.mainMenuChoice) + 1);
  // The highlight wraps round: down from 14 gives 15 and so 10, up from 10 gives 9 and so 14. The
  // limits must follow the first and last rows of kMenuItems.
  if (state.mainMenuChoice > kLastItemRow) state.mainMenuChoice = kFirstItemRow;
  if (state.mainMenuChoice < kFirstItemRow) state.mainMenuChoice = kLastItemRow;
}

// What one key does on the menu; nothing when the menu stays.
std::optional<Screen> actOnKey(Game& game, const std::string& key) {
  Console& console = game.console;
  if (key == keys::kEnter) {
    if (const MenuItem* item = highlightedItem(game.state.mainMenuChoice))
      return leaveBy(console, *item);
  }
  moveHighlight(game.state, key);
  if (key == keys::kEsc) return endProgram(console, false);
  // A letter opens its item without moving the highlight: "s" pressed with row 10 highlighted goes
  // to Options and leaves mainMenuChoice at 10.
  if (const MenuItem* item = itemWithLetter(key)) return leaveBy(console, *item);
  if (key == "q") return endProgram(console, true);
  return std::nullopt;
}

}  // namespace

Screen showTitleScreen(Game& game) {
  Console& console = game.console;
  drawTitle(console);
  for (;;) {
    drawItems(console, game.state.mainMenuChoice);
    // The last item leaves its own colour set, red when row 14 is highlighted, so the title colour
    // is put back before the poll.
    console.setColour(kTitleColour);
    if (const auto next = actOnKey(game, console.pollKey())) return *next;
  }
}

}  // namespace tv
