/*
 * Runs the new game screen, which asks for the publisher, the company name, its abbreviation and
 * its city in that order and then leads to the company menu. Each test queues all its answers
 * before showScreen and afterwards checks the state and the rows drawn. A blank answer takes the
 * default shown above its question. The screen also resets the game, so values left by an earlier
 * one must be gone.
 */
#include "support/screen_test.h"

namespace tv {
namespace {

class NewGame : public testing::ScreenTest {};

TEST_F(NewGame, FourEntersGiveTheDefaultNames) {
  state.money = 3;
  state.slowdown = 20;
  type("{enter}{enter}{enter}{enter}");
  EXPECT_EQ(showScreen(Screen::NewGame), Screen::Company);
  EXPECT_EQ(state.publisherName, "Vilhari");
  // \x94 is ö in code page 437: the state keeps the console's bytes, while row and cells are
  // compared with ordinary text such as "osake-yhtiö".
  EXPECT_EQ(state.companyName, "Vilhar-Kaldenbom osake-yhti\x94");
  EXPECT_EQ(state.companyAbbrev, "VKOY");
  EXPECT_EQ(state.companyCity, "Helsinki");
  EXPECT_EQ(state.money, 500000);
  EXPECT_EQ(state.slowdown, 20);
  EXPECT_EQ(console.lineMode(), LineMode::Rows50);
}

TEST_F(NewGame, DrawsTheWelcomeAndAsksAtTheirRows) {
  type("Aino{enter}{enter}{enter}Turku{enter}");
  EXPECT_EQ(showScreen(Screen::NewGame), Screen::Company);
  EXPECT_EQ(row(1), std::string(22, ' ') + "Tervetuloa Torvenkas peliin!!!");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Olet saanut pankkilainaa 1000 000 latia.");
  EXPECT_EQ(row(4), "Päätit perustaa kirjakustantamon, joka kustantaa vain seikkailu-");
  EXPECT_EQ(row(5), "kirjoja. Siihen kului rahaa 500 000 latia.");
  EXPECT_EQ(cells(7, 1, 17), "ENTER = Vilhari  ");
  EXPECT_EQ(row(8), "Kustantajan nimi        : Aino");
  EXPECT_EQ(row(9), "ENTER = Vilhar-Kaldenbom osake-yhtiö");
  EXPECT_EQ(row(10), "Kustantamon nimi        :");
  EXPECT_EQ(row(13), "ENTER = Helsinki");
  EXPECT_EQ(row(14), "Kustantamon paikkakunta : Turku");
  EXPECT_EQ(colour(14, 1), 7);
  EXPECT_EQ(state.publisherName, "Aino");
  EXPECT_EQ(state.companyCity, "Turku");
}

TEST_F(NewGame, QuotesAllowACommaAndBlankAnswersTakeTheDefault) {
  // The three spaces and the empty quotes both take defaults. Quotes keep the comma inside one
  // answer, but the unquoted "Oulu," is refused: the message goes to row 15, below the question on
  // row 14, and the question is asked again on row 16.
  type("   {enter}\"Kirja, Oy\"{enter}\"\"{enter}Oulu,{enter}Oulu{enter}");
  EXPECT_EQ(showScreen(Screen::NewGame), Screen::Company);
  EXPECT_EQ(state.publisherName, "Vilhari");
  EXPECT_EQ(state.companyName, "Kirja, Oy");
  EXPECT_EQ(state.companyAbbrev, "VKOY");
  EXPECT_EQ(state.companyCity, "Oulu");
  EXPECT_EQ(row(15), "Redo from start");
  EXPECT_EQ(row(16), "Kustantamon paikkakunta : Oulu");
}

TEST_F(NewGame, ASecondGameStartsAfresh) {
  state.bigProfitCount = 5;
  state.promotionStage = 1;
  state.rankTitle = "Ylijohtaja";
  state.year = 1931;
  state.mainMenuChoice = 11;
  type("{enter}{enter}{enter}{enter}");
  EXPECT_EQ(showScreen(Screen::NewGame), Screen::Company);
  EXPECT_EQ(state.bigProfitCount, 0);
  EXPECT_EQ(state.promotionStage, 0);
  EXPECT_EQ(state.rankTitle, "Beginner");
  EXPECT_EQ(state.year, 1900);
  // The menu choice belongs to the title and not to the game, so it stays.
  EXPECT_EQ(state.mainMenuChoice, 11);
}

}  // namespace
}  // namespace tv
