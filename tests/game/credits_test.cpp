/*
 * Checks what the credits screen draws, row by row and with its colours, and that ESC leads from
 * it to the title. One test shows the screen directly; the other reaches it through the title menu
 * and checks that the highlight is still on the same item afterwards.
 */
#include "game/credits.h"

#include <string>
#include <vector>

#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

class CreditsScreen : public testing::ScreenTest {};

TEST_F(CreditsScreen, ShowsTheCreditsAndTheTipsOnTheirRows) {
  // Starting in 25 rows lets the check for 50 below prove that the screen sets the line mode
  // itself.
  console.setLineMode(LineMode::Rows25);
  type("x{up}{enter}{esc}");
  EXPECT_EQ(showScreen(Screen::Credits), Screen::Title);
  EXPECT_EQ(console.lineMode(), LineMode::Rows50);
  EXPECT_EQ(row(1), std::string(19, ' ') + "Pelin tekijät ja ohjeita peliin");
  EXPECT_EQ(colour(1, 20), 7);
  EXPECT_EQ(row(2), "");
  EXPECT_NE(row(3).find("Torvenkas"), std::string::npos);
  for (int r = 3; r <= 8; ++r) {
    const std::string line = row(r);
    EXPECT_FALSE(line.empty()) << "row " << r;
    EXPECT_EQ(colour(r, 1), r <= 5 ? 4 : 7) << "row " << r;
  }
  const std::vector<std::string> tips{
      "",
      "Pieniä vinkkejä:",
      "Kun painat kirjan, anna sivuja, kuvia, päähenkilöitä ja ynm. sopivasti, ottaen",
      "huomioon kirjan hinnan.",
      "Jos ostat paremman(kalliimman) kirjailijan, saat kirjastasi paremmin myyvän.",
      "Aina kun saat 1000 000 latia, niin arvosi nousee. On kaksi tapaa päästä",
      "peli läpi: Kun pääset suurjohtajaksi ja velkasi on 0 latia,",
      "tai kun rahasi on vähintään 2500 0000 latia ja velkasi on 0 latia.",
      "Paina ESCiä.",
      "",
  };
  // The tips start at row 9, so row r is entry r - 9: the ESC prompt, entry 8, stands on row 17.
  // The empty strings at both ends check that rows 9 and 18 are blank.
  for (int r = 9; r < 9 + static_cast<int>(tips.size()); ++r) {
    EXPECT_EQ(row(r), tips[static_cast<std::size_t>(r - 9)]) << "row " << r;
  }
  EXPECT_EQ(colour(10, 1), 7);
  EXPECT_EQ(colour(17, 1), 4);
  // The prompt on row 17 is red, so the console's colour must have been set back to grey after it.
  EXPECT_EQ(console.colour(), Colour::LightGrey);
}

TEST_F(CreditsScreen, OpensFromTheTitleMenuAndReturnsWithTheSameItemHighlighted) {
  state.mainMenuChoice = 10;
  type("{down}{enter}{esc}");
  EXPECT_EQ(runFrom(Screen::Title), std::nullopt);
  EXPECT_EQ(last, Screen::Title);
  EXPECT_EQ(state.mainMenuChoice, 11);
  EXPECT_EQ(colour(11, 31), 4);
  type("t");
  EXPECT_EQ(showScreen(Screen::Title), Screen::Credits);
}

}  // namespace
}  // namespace tv
