/*
 * Takes promotions through the screens: a book report that raises the count of big profits, then
 * the promotion screen it opens. The report applies the promotion to the state before the second
 * screen is shown, so that screen prints the money with the prize already in it. The tests check
 * which key leaves each screen, the text and its columns, and that a count without a matching
 * stage goes back to the company screen.
 */
#include "career/promotion_screen.h"

#include <string>

#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

class PromotionScreen : public testing::ScreenTest {
 protected:
  PromotionScreen() {
    state.bookTitle = "Aarresaari";
    state.yearProfit = 1100000;
  }

  // A report of a big-profit book that brings the count to `count`, read with `keys`.
  std::optional<Screen> reportBringingCountTo(float count, float stage, std::string_view keys) {
    // One less than wanted, because the report adds one itself: for a count of 3 the state starts
    // at 2.
    state.bigProfitCount = static_cast<float>(double(count) - 1);
    state.promotionStage = stage;
    type(keys);
    return showScreen(Screen::PrintedBookReport);
  }
};

TEST_F(PromotionScreen, OpensOnTheFirstKeyOfTheReportWhateverItIs) {
  for (const char* key : {"x", "{esc}", "{up}", "{enter}"}) {
    // The promotion of the round before has moved the stage and the money, so each key starts from
    // a new game.
    state = startupState();
    state.yearProfit = 1100000;
    EXPECT_EQ(reportBringingCountTo(3, 0, key), Screen::Promotion) << key;
    EXPECT_EQ(state.promotionStage, 1) << key;
    EXPECT_EQ(state.bigProfitCount, 3) << key;
    EXPECT_EQ(row(5), "Arvo            : Beginner") << "the new rank shows on the next report";
  }
}

TEST_F(PromotionScreen, AReportWithoutAPromotionDueReturnsOnEscape) {
  // Seven big profits promote at stage 1, not at stage 0, so this is an ordinary report: x is
  // passed over and Escape leaves it.
  EXPECT_EQ(reportBringingCountTo(7, 0, "x{esc}"), Screen::Company);
  EXPECT_EQ(state.bigProfitCount, 7);
  EXPECT_EQ(state.promotionStage, 0);
  // One lati short of a big profit, so the count stays at 2 and the promotion due at 3 does not
  // come.
  state.yearProfit = 1099999;
  state.bigProfitCount = 2;
  type("x{esc}");
  EXPECT_EQ(showScreen(Screen::PrintedBookReport), Screen::Company);
  EXPECT_EQ(state.bigProfitCount, 2);
}

TEST_F(PromotionScreen, ShowsEachStepWithTheMoneyAfterThePrize) {
  struct Case {
    float count;
    float stage;
    // The first headline starts at the left edge and the other two at column 9, after 8 spaces.
    int column;
    const char* headline;
    const char* gift;
  };
  const Case cases[] = {
      {3, 0, 1, "Onnea!!! Olet nyt Etelä-Suomen suurin kirjakustantaja!!!",
       "Kirjaliitto lahjoittaa sinulle 500 000. Rahasi on nyt  2500000"},
      {7, 1, 9, "Onnea!!! Olet nyt kohonnut ylijohtajaksi kirjakustantajakonsernissasi!!!",
       "Kirjaliitto lahjoittaa sinulle 800 000. Rahasi on nyt  2800000"},
      {14, 2, 9, "Onnea!!! Olet nyt Suomen suurin kirjakustantaja!!!",
       "Kirjaliitto lahjoittaa sinulle 1000 000. Rahasi on nyt  3000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headline);
    state.money = 2000000;
    // The debt is not taken off the amount shown: 2000000 with a prize of 500000 reads 2500000.
    state.debt = 1000000;
    ASSERT_EQ(reportBringingCountTo(c.count, c.stage, "k"), Screen::Promotion);
    // The letter, Enter and the arrow are passed over; unlike the report before it, this screen
    // waits for Escape.
    type("a{enter}{up}{esc}");
    EXPECT_EQ(showScreen(Screen::Promotion), Screen::Company);
    EXPECT_EQ(row(1), std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.headline);
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), std::string(c.gift));
    EXPECT_EQ(cells(3, 1, 80).back(), ' ') << "the amount keeps its trailing space";
    EXPECT_EQ(row(4), "Paina ESCiä!!!");
    EXPECT_EQ(row(5), "");
    EXPECT_EQ(colour(1, c.column), 3);
    EXPECT_EQ(colour(4, 1), 3);
    EXPECT_EQ(console.lineMode(), LineMode::Rows50);
  }
}

TEST_F(PromotionScreen, ShowsTheMoneyInTheDoubleFormat) {
  // With the prize this makes 12845678, eight digits. A format limited to seven would show
  // 1.284568E+07 instead.
  state.money = 12345678;
  state.debt = 1000000;
  reportBringingCountTo(3, 0, "k");
  type("{esc}");
  showScreen(Screen::Promotion);
  EXPECT_EQ(state.money, 12845678);
  EXPECT_EQ(row(3), "Kirjaliitto lahjoittaa sinulle 500 000. Rahasi on nyt  12845678");
}

TEST_F(PromotionScreen, TheHeadlineOfStepTwoFillsItsRowExactly) {
  reportBringingCountTo(7, 1, "k");
  type("{esc}");
  showScreen(Screen::Promotion);
  // The headline has 72 characters and starts at column 9, so its last one lands on column 80. Row
  // 2 must stay blank, with nothing wrapped onto it.
  EXPECT_EQ(cells(1, 80, 1), "!");
  EXPECT_EQ(row(2), "");
}

}  // namespace
}  // namespace tv
