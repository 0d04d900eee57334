#include "support/screen_test.h"

namespace tv {
namespace {

class WholeGame : public testing::ScreenTest {
 protected:
  WholeGame() {
    game.secondsSinceMidnight = [] { return 0; };
  }
};

// From the title screen through one printed book and back, as a player would go.
TEST_F(WholeGame, OneBookFromTheTitleScreenAndBack) {
  type("u{enter}{enter}{enter}{enter}");       // new game, default names
  type("u{enter}");                            // new book
  type("{right}Aarresaari{enter}");            // title; the cursor moves to the pages
  type("{pgup}{pgup}");                        // 110 pages
  type("{down}{right}{right}{right}{right}");  // 5 characters
  type("{down}{down}{down}{pgup}{pgup}");      // price 20
  type("{down}{down}{down}{enter}k");          // print it
  EXPECT_EQ(runFrom(Screen::Title), std::nullopt);
  EXPECT_EQ(last, Screen::PrintedBookReport);
  EXPECT_EQ(row(1), std::string(29, ' ') + "Aarresaari");
  EXPECT_EQ(row(6), "Vuosi           :  1901");
  EXPECT_EQ(row(7), "Kirjan: sivut   :  110  sivua.");
  EXPECT_EQ(row(11), "Hinta           :  20  latia.");
  EXPECT_EQ(state.year, 1901);
  EXPECT_EQ(state.debt, 1100000);

  const float money = state.money;
  type("{esc}exit{enter}k{enter}l");
  EXPECT_EQ(runFrom(Screen::PrintedBookReport), Screen::Exit);
  EXPECT_EQ(state.money, money);
  EXPECT_EQ(console.lineMode(), LineMode::Rows25);
}

// A press bought in the bank bounds the next book's form.
TEST_F(WholeGame, ABoughtPressSetsTheBoundsOfTheNextBook) {
  state.money = 1000000;
  type("p{enter}4{enter}4{enter}exit{enter}");  // buy press 4, leave the bank
  type("u{enter}{down}");                       // a new book, cursor on the pages
  for (int i = 0; i < 12; ++i) type("{pgup}");  // far past any press's pages
  for (int i = 0; i < 5; ++i) type("{down}");   // to the print run
  for (int i = 0; i < 40; ++i) type("{pgup}");
  EXPECT_EQ(runFrom(Screen::Company), std::nullopt);
  EXPECT_EQ(last, Screen::BookForm);
  EXPECT_EQ(state.money, 0);
  EXPECT_EQ(state.pressName, "Sony I 566kb ");
  EXPECT_EQ(state.pages, 540);
  EXPECT_EQ(state.printRun, 30000);
  EXPECT_EQ(cells(4, 51, 11), " 540  sivua");
  EXPECT_EQ(cells(9, 51, 12), " 30000  kirj");
}

}  // namespace
}  // namespace tv
