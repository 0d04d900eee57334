/*
 * Shows the statistics screen for a reset game and for two awkward amounts, and compares it with
 * literal rows and colours read back from the test console. The fixture resets the shared state
 * before each test, so a test changes only the figures it is about. No keys are typed, so
 * showScreen returns nullopt.
 */
#include "records/statistics.h"

#include "support/screen_test.h"

namespace tv {
namespace {

class Statistics : public testing::ScreenTest {
 protected:
  Statistics() { resetForNewGame(state); }
};

TEST_F(Statistics, ANewGameShowsTheStartingFiguresWithTheNumberFormatsSpaces) {
  EXPECT_EQ(showScreen(Screen::Statistics), std::nullopt);
  const char* rows[] = {
      "                             Tilastotiedot",
      "    Rahaa                 : 500000  latia.",
      "    Velka                 : 1000000  latia.",
      "    Maks. velat           : 0  latia.",
      "    Tuotto v. 1900        : 0  latia.",
      "    Kokonaistuotto        : 0  latia.",
      "    Ostetuita kirjoja     : 0  kirjaa.  (v.  1900 )",
      "    Ostet. kirj.(v. 1900 - 1900 ): 0  kirjaa.",
      "    Painokone             : Sony II 144bbs",
      "    Kirjailijan maine     : 0",
      "    Kirjailija            : Aapo Kivirant",
      "    Arvo                  : Beginner",
      "    kirjojen painokap.    :  20000  kirjaa.",
      "    kuvien painokap.      :  520  kuvaa.",
      "    sivujen painokap.     :  520  sivuja.",
      "    Paina ESCiä",
  };
  for (int r = 1; r <= 16; ++r) EXPECT_EQ(row(r), rows[r - 1]) << "row " << r;
  // The row comparison leaves trailing blanks out, so the four after "latia." are checked cell by
  // cell.
  EXPECT_EQ(cells(2, 36, 11), " latia.    ");  // the unit's own blanks
  EXPECT_EQ(colour(2, 5), 7);
  EXPECT_EQ(colour(16, 5), 4);
}

// The minus sign takes the blank printed before a positive number, and 25000000, with eight
// digits, turns to exponent form.
TEST_F(Statistics, ALossAndLargeAmountsShowAsTheNumberFormatPrintsThem) {
  state.yearProfit = -250.5f;
  state.money = 25000000;
  EXPECT_EQ(showScreen(Screen::Statistics), std::nullopt);
  EXPECT_EQ(row(5), "    Tuotto v. 1900        :-250.5  latia.");
  EXPECT_EQ(row(2), "    Rahaa                 : 2.5E+07  latia.");
}

}  // namespace
}  // namespace tv
