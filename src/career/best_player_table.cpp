/*
 * Draws the record held in the game state as a table whose rows are all placed relative to one
 * base row. The heading and the money are printed directly, the names through a list of member
 * pointers, and a red key hint closes the table.
 */
#include "career/best_player_table.h"

#include <array>
#include <string>
#include <string_view>

#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

// The member pointer lets one loop print different fields of whichever state it is given.
struct TextRow {
  int offset;  // from the base row
  std::string_view label;
  std::string GameState::*text;
};

// The publisher's name comes before the company's, unlike in the file.
// clang-format off
constexpr std::array<TextRow, 5> kTextRows{{
    {3, "Nimi                : "_cp, &GameState::bestPlayerName},
    {4, "Kustantajannimi     : "_cp, &GameState::publisherName},
    {5, "Kustantamonnimi     : "_cp, &GameState::companyName},
    {6, "Kustant. lyhenne    : "_cp, &GameState::companyAbbrev},
    {7, "kustant. paikkakunta: "_cp, &GameState::companyCity},
}};
// clang-format on

}  // namespace

void showBestPlayerTable(Console& console, const GameState& state, int baseRow) {
  console.locate(baseRow, 19);
  console.printText("The Best Player of Torvenkas peli:"_cp, LineEnd::Yes);
  printValueLine(console, baseRow + 2, 1, "Rahat               : "_cp, state.bestMoney, ""_cp);
  for (const TextRow& row : kTextRows) {
    console.locate(baseRow + row.offset, 1);
    console.printText(row.label);
    console.printText(state.*row.text, LineEnd::Yes);
  }
  console.setColour(Colour::Red);
  // Base row 1 puts this on row 9 and base row 7 on row 15; the callers' own row numbers count on
  // this offset.
  console.locate(baseRow + 8, 1);
  console.printText("Paina ESCiä."_cp, LineEnd::Yes);
  // The colour is left at cyan, whatever it was before the call.
  console.setColour(Colour::Cyan);
}

}  // namespace tv
