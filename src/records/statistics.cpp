/*
 * Shows the running game's figures as a table laid out in data. Each entry of kRows names its
 * screen row and a run of items, either fixed text or a pointer to a field of GameState, so the
 * table itself holds no values. drawRow passes the state along with the items, and the figures are
 * those of the moment the row is drawn. showStatistics draws the heading, the rows and the prompt,
 * then waits for Esc.
 */
#include "records/statistics.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

using items::number;
using items::text;
using items::words;

// Every row starts at column 5; its items follow one another and the last ends the row.
struct Row {
  int row;
  // Row 7 fills all six places; a shorter row leaves the rest as default items, and a longer one
  // needs a larger array.
  std::array<LineItem, 6> items;
};

constexpr int kColumn = 5;

// The labels of the number rows end with ":" so that the sign place follows the colon; the
// labels of the text rows and the capacities end with ": ".
// clang-format off
constexpr std::array<Row, 14> kRows{{
    {2,  {text("Rahaa                 :"_cp), number(&GameState::money), text(" latia.    "_cp)}},
    {3,  {text("Velka                 :"_cp), number(&GameState::debt), text(" latia.    "_cp)}},
    {4,  {text("Maks. velat           :"_cp), number(&GameState::debtPaid), text(" latia.    "_cp)}},
    {5,  {text("Tuotto v."_cp), number(&GameState::year), text("       :"_cp),
          number(&GameState::yearProfit), text(" latia.    "_cp)}},
    {6,  {text("Kokonaistuotto        :"_cp), number(&GameState::totalProfit), text(" latia.    "_cp)}},
    {7,  {text("Ostetuita kirjoja     :"_cp), number(&GameState::booksSold), text(" kirjaa. "_cp),
          text(" (v. "_cp), number(&GameState::year), text(")   "_cp)}},
    {8,  {text("Ostet. kirj.(v. 1900 -"_cp), number(&GameState::year), text("):"_cp),
          number(&GameState::totalBooksSold), text(" kirjaa. "_cp)}},
    {9,  {text("Painokone             : "_cp), words(&GameState::pressName)}},
    {10, {text("Kirjailijan maine     :"_cp), number(&GameState::authorFame)}},
    {11, {text("Kirjailija            : "_cp), words(&GameState::authorName)}},
    {12, {text("Arvo                  : "_cp), words(&GameState::rankTitle)}},
    {13, {text("kirjojen painokap.    : "_cp), number(&GameState::pressBookCapacity),
          text(" kirjaa.   "_cp)}},
    {14, {text("kuvien painokap.      : "_cp), number(&GameState::pressPictureCapacity),
          text(" kuvaa.   "_cp)}},
    {15, {text("sivujen painokap.     : "_cp), number(&GameState::pressPageCapacity),
          text(" sivuja.   "_cp)}},
}};
// clang-format on

void drawRow(Console& console, const GameState& state, const Row& row) {
  // The row is absolute on the screen: kRows uses 2 to 15, between the heading on 1 and the Esc
  // prompt on 16, so one more row at the end means moving the prompt.
  console.locate(row.row, kColumn);
  printItems(console, state, row.items);
}

}  // namespace

Screen showStatistics(Game& game) {
  Console& console = game.console;
  console.clearScreen();
  console.setColour(Colour::LightGrey);
  console.locate(1, 30);
  console.printText("Tilastotiedot"_cp, LineEnd::Yes);
  for (const Row& row : kRows) drawRow(console, game.state, row);
  console.setColour(Colour::Red);
  console.locate(16, kColumn);
  console.printText("Paina ESCiä"_cp);
  console.setColour(Colour::Cyan);
  // Rows 2 to 16 take in the table and the Esc prompt but not the heading; they must be drawn
  // before their words are gathered.
  console.setFocus(2, kColumn, console.rowsWords(2, 16));
  waitForEsc(console);
  return Screen::Company;
}

}  // namespace tv
