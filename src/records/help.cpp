/*
 * Draws a fixed help page from a table of places, colours and texts, then holds it until Esc and
 * goes on to the company menu. It neither reads nor changes the game record.
 */
#include "records/help.h"

#include <array>
#include <string_view>

#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

struct HelpLine {
  int row;
  int column;
  Colour colour;
  std::string_view text;
};

// Each colour is set before the first row that uses it and then stays, so the menu is
// entered with the last one still set.
// clang-format off
constexpr std::array<HelpLine, 12> kHelpLines{{
    {2, 30, Colour::DarkGrey, "Apua      "_cp},
    {3, 4, Colour::LightGrey, "EXIT        'palaa edelliseen kohtaan"_cp},
    {4, 4, Colour::LightGrey, "Pieni vihje heti alkuun: 1 lati = 1 markka!!!"_cp},
    {5, 4, Colour::LightGrey, "Saat kirjastasi paremmin myyvän, mitä enemmän on sivuja."_cp},
    {6, 4, Colour::LightGrey, "kuvia, ynm.(paitsi hinta pitää olla sopiva niihin verrattuna)."_cp},
    {7, 4, Colour::LightGrey, "Kun ostat uuden painokoneen, niin kirjojen, sivujen ja kuvien"_cp},
    {8, 4, Colour::LightGrey, "painokapasiteetti kasvaa. Kun taasen kirjailijasta saa mainetta lisää,"_cp},
    {9, 4, Colour::LightGrey, "jolla saa sitten paremmin myytyä kirjoja."_cp},
    {10, 4, Colour::LightGrey, "On kaksi tapaa päästä peli läpi:"_cp},
    {11, 4, Colour::LightGrey, "Kun pääset suurjohtajaksi ja velkasi on 0 latia,"_cp},
    {12, 4, Colour::LightGrey, "tai kun rahasi on vähintään 2500 0000 latia ja velkasi on 0 latia."_cp},
    {13, 4, Colour::Red, "Paina ESCiä."_cp},
}};
// clang-format on

}  // namespace

Screen showHelp(Game& game) {
  Console& console = game.console;
  // The line mode is not set here, so the page appears in the mode the previous screen left; its
  // last row, 13, fits in 25 rows as well as in 50.
  console.clearScreen();
  for (const HelpLine& line : kHelpLines) {
    console.setColour(line.colour);
    console.locate(line.row, line.column);
    console.printText(line.text, LineEnd::Yes);
  }
  // The focus covers rows 3 to 13, from the first hint to the Esc prompt, without the heading on
  // row 2. It comes after the loop because those rows must be drawn first, and a hint added below
  // row 13 needs a wider range.
  console.setFocus(3, 4, console.rowsWords(3, 13));
  waitForEsc(console);
  return Screen::Company;
}

}  // namespace tv
