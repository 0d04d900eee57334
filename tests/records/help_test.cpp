/*
 * Feeds keys to the help screen and compares what it drew, text row by row and colour cell by
 * cell, then opens the same screen from the company menu.
 */
#include "records/help.h"

#include <string>
#include <vector>

#include "support/screen_test.h"

namespace tv {
namespace {

class HelpScreen : public testing::ScreenTest {};

TEST_F(HelpScreen, ShowsTheHintsAndLeavesOnEscapeOnly) {
  // The same mode is expected again at the end, once the screen has been left.
  console.setLineMode(LineMode::Rows25);
  type("x{enter}{up}{f1}{esc}");
  EXPECT_EQ(showScreen(Screen::Help), Screen::Company);
  const std::vector<std::string> rows{
      "",
      std::string(29, ' ') + "Apua",
      "   EXIT        'palaa edelliseen kohtaan",
      "   Pieni vihje heti alkuun: 1 lati = 1 markka!!!",
      "   Saat kirjastasi paremmin myyvän, mitä enemmän on sivuja.",
      "   kuvia, ynm.(paitsi hinta pitää olla sopiva niihin verrattuna).",
      "   Kun ostat uuden painokoneen, niin kirjojen, sivujen ja kuvien",
      "   painokapasiteetti kasvaa. Kun taasen kirjailijasta saa mainetta lisää,",
      "   jolla saa sitten paremmin myytyä kirjoja.",
      "   On kaksi tapaa päästä peli läpi:",
      "   Kun pääset suurjohtajaksi ja velkasi on 0 latia,",
      "   tai kun rahasi on vähintään 2500 0000 latia ja velkasi on 0 latia.",
      "   Paina ESCiä.",
      "",
  };
  // Rows count from 1 and the vector from 0, so row 2 is compared with rows[1], the heading.
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    EXPECT_EQ(row(r), rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
  // The row comparison has no blanks after the text, so these ten cells check them: four letters
  // and six blanks.
  EXPECT_EQ(cells(2, 30, 10), "Apua      ");
  EXPECT_EQ(colour(2, 30), 8);
  EXPECT_EQ(colour(3, 4), 7);
  EXPECT_EQ(colour(12, 4), 7);
  EXPECT_EQ(colour(13, 4), 4);
  // The last text is red, and that colour stays current after the screen is left.
  EXPECT_EQ(console.colour(), Colour::Red);
  EXPECT_EQ(console.lineMode(), LineMode::Rows25);
}

TEST_F(HelpScreen, OpensFromTheCompanyMenuWithEitherCase) {
  for (const char* command : {"a{enter}", "A{enter}"}) {
    type(command);
    EXPECT_EQ(showScreen(Screen::Company), Screen::Help) << command;
  }
}

}  // namespace
}  // namespace tv
