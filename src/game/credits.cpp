/*
 * Shows the credits and playing tips on one 50-line screen, waits for ESC and returns to the
 * title. The three blocks are printed one after another from row 3, so their line counts decide
 * where the closing prompt can stand.
 */
#include "game/credits.h"

#include <array>
#include <string_view>

#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

// Each line fits one row, so the tips below always stand on the same rows.
constexpr std::array<std::string_view, 3> kHighlightedCredits{
    "Torvenkas - kirjakustantamopeli tekstinäytölle"_cp,
    "Suunnittelu ja ohjelmointi: Torvenkas-pelin tekijät"_cp,
    "Pelin säännöt ja markkinamalli: Torvenkas-pelin tekijät"_cp,
};

constexpr std::array<std::string_view, 3> kCredits{
    "Testaus: Torvenkas-pelin testaajat"_cp,
    "Kiitos kaikille, jotka pelasivat ja kertoivat, mitä pelistä pitäisi muuttaa."_cp,
    "Menestystä kustantajana, ja hyviä lukuhetkiä!"_cp,
};

// The empty first line separates the tips from the credits. The blocks fill rows 3-5, 6-8 and
// 9-16, so another line here would run into the prompt on row 17.
constexpr std::array<std::string_view, 8> kTips{
    ""_cp,
    "Pieniä vinkkejä:"_cp,
    "Kun painat kirjan, anna sivuja, kuvia, päähenkilöitä ja ynm. sopivasti, ottaen"_cp,
    "huomioon kirjan hinnan."_cp,
    "Jos ostat paremman(kalliimman) kirjailijan, saat kirjastasi paremmin myyvän."_cp,
    "Aina kun saat 1000 000 latia, niin arvosi nousee. On kaksi tapaa päästä"_cp,
    "peli läpi: Kun pääset suurjohtajaksi ja velkasi on 0 latia,"_cp,
    "tai kun rahasi on vähintään 2500 0000 latia ja velkasi on 0 latia."_cp,
};

// Takes the lines as auto because the arrays differ in length and so in type.
void drawLines(Console& console, const auto& lines) {
  for (std::string_view line : lines) console.printText(line, LineEnd::Yes);
}

}  // namespace

Screen showCredits(Game& game) {
  Console& console = game.console;
  console.clearScreen();
  console.setLineMode(LineMode::Rows50);
  console.setColour(Colour::LightGrey);
  console.locate(1, 20);
  console.printText("Pelin tekijät ja ohjeita peliin"_cp, LineEnd::Yes);
  console.setColour(Colour::Red);
  console.locate(3, 1);
  drawLines(console, kHighlightedCredits);
  console.setColour(Colour::LightGrey);
  drawLines(console, kCredits);
  drawLines(console, kTips);
  console.setColour(Colour::Red);
  console.locate(17, 1);
  console.printText("Paina ESCiä."_cp, LineEnd::Yes);
  console.setColour(Colour::LightGrey);
  // Repeats the position and text of the prompt printed above; change them together.
  console.setFocus(17, 1, "Paina ESCiä."_cp);
  waitForEsc(console);
  return Screen::Title;
}

}  // namespace tv
