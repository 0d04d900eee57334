#include "support/screen_test.h"

namespace tv {
namespace {

// The last books of a game, as a player near its end plays them: a promotion, the end of the
// game, a name for the record and the record from the title menu.
class WholeCareer : public testing::ScreenTest {
 protected:
  WholeCareer() {
    game.secondsSinceMidnight = [] { return 0; };
    type("u{enter}{enter}{enter}{enter}");  // new game, default names
    EXPECT_EQ(runFrom(Screen::Title), std::nullopt);
    state.year = 1950;
    state.money = 24900000;
    state.debt = 0;
    state.authorFame = 10000;  // any book sells far past the big profit
    state.bigProfitCount = 6;
    state.promotionStage = 1;
  }

  void printBook(std::string_view title) {
    type("u{enter}{right}");
    type(title);
    type("{enter}{down}{down}{down}{down}{pgup}{pgup}");  // price 20
    type("{down}{down}{down}{enter}k");
  }
};

TEST_F(WholeCareer, APromotionThenTheEndAndTheRecord) {
  printBook("Aarresaari");
  type("x");
  EXPECT_EQ(runFrom(Screen::Company), std::nullopt);
  EXPECT_EQ(last, Screen::Promotion);
  EXPECT_EQ(state.bigProfitCount, 7);
  EXPECT_EQ(state.promotionStage, 2);
  EXPECT_EQ(row(1).substr(8),
            "Onnea!!! Olet nyt kohonnut ylijohtajaksi kirjakustantajakonsernissasi!!!");

  type("{esc}");
  printBook("Kultainen kompassi");
  type("{enter}Voittaja{enter}");
  EXPECT_EQ(runFrom(Screen::Promotion), std::nullopt);
  EXPECT_EQ(last, Screen::GameCompletion);
  EXPECT_GE(state.money, 25000000);
  EXPECT_EQ(row(3), " Vuosi  1952 , pääsit pelin läpi!!!");
  EXPECT_EQ(row(10), "Nimi                : Voittaja");
  EXPECT_EQ(row(11), "Kustantajannimi     : Vilhari");

  type("p");  // on the title screen, where ESC on the closing screen leads
  EXPECT_EQ(runFrom(Screen::Title), std::nullopt);
  EXPECT_EQ(last, Screen::BestPlayerView);
  EXPECT_EQ(row(4), "Nimi                : Voittaja");
  EXPECT_EQ(files.names(), std::set<std::string>{"listan.lst"});
}

}  // namespace
}  // namespace tv
