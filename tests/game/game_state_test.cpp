/*
 * Checks the functions that fill a GameState: startupState for the start of the program,
 * resetForNewGame for a new game and resetBook for a new book. expectStartingPosition holds the
 * values common to the first two, so a later game is held to the same start as the first.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

void expectStartingPosition(const GameState& s) {
  EXPECT_EQ(s.pressBookCapacity, 20000);
  EXPECT_EQ(s.pressPageCapacity, 520);
  EXPECT_EQ(s.pressPictureCapacity, 520);
  EXPECT_EQ(s.pressName, "Sony II 144bbs");
  EXPECT_EQ(s.authorName, "Aapo Kivirant");
  EXPECT_EQ(s.year, 1900);
  EXPECT_EQ(s.money, 500000);
  EXPECT_EQ(s.debt, 1000000);
  EXPECT_EQ(s.debtPaid, 0);
  EXPECT_EQ(s.interestRate, 0.1f);
  EXPECT_EQ(s.taxRate, 17.5f);
  EXPECT_EQ(s.rankTitle, "Beginner");
  for (float v : {s.printRun, s.booksSold, s.booksDemanded, s.yearProfit, s.totalProfit,
                  s.totalBooksSold, s.authorFame, s.bigProfitCount, s.promotionStage}) {
    EXPECT_EQ(v, 0);
  }
}

TEST(GameState, StartsWithTheDefaultsOfAGame) {
  const GameState s = startupState();
  EXPECT_EQ(s.mainMenuChoice, 10);
  expectStartingPosition(s);
  EXPECT_EQ(s.slowdown, 0);
  EXPECT_EQ(s.reportColour, 0);
  EXPECT_TRUE(s.companyName.empty());
}

TEST(GameState, NewGameResetsTheGameButKeepsSettingsAndTheMenuChoice) {
  // The fields are moved away from their defaults first; otherwise a reset that skipped one of
  // them would go unnoticed.
  GameState s = startupState();
  s.mainMenuChoice = 12;
  s.slowdown = 30;
  s.money = 1;
  s.debt = 0;
  s.year = 1950;
  s.rankTitle = "Ylijohtaja";
  s.pressName = "Filips acg22 ";
  s.bigProfitCount = 7;
  s.promotionStage = 2;
  s.authorFame = 30;
  s.reportColour = 5;
  resetForNewGame(s);
  expectStartingPosition(s);
  // These three outlive a game, so resetForNewGame must not simply assign a fresh startupState.
  EXPECT_EQ(s.mainMenuChoice, 12);
  EXPECT_EQ(s.slowdown, 30);
  EXPECT_EQ(s.reportColour, 5);
}

TEST(GameState, BookResetStartsTheScoreAtTheAuthorsFame) {
  GameState s = startupState();
  s.authorFame = 15;
  s.bookTitle = "Vanha";
  s.pages = 200;
  s.advertising = 5000;
  s.formRow = 9;
  resetBook(s);
  EXPECT_EQ(s.formRow, 3);
  // The score is copied from authorFame, 15 here and not 0, so the fame must be up to date before
  // resetBook is called.
  EXPECT_EQ(s.salesScore, 15);
  EXPECT_TRUE(s.bookTitle.empty());
  for (float v :
       {s.pages, s.characters, s.price, s.locations, s.printRun, s.advertising, s.pictures}) {
    EXPECT_EQ(v, 0);
  }
}

}  // namespace
}  // namespace tv
