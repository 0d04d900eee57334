/*
 * Checks how a printed book turns into copies sold, profit, tax and money. The first test hands
 * settleBook a ready score and a chosen random number, so each figure can be worked out by hand.
 * The second goes through printBook, which also rates the book and draws the number itself from a
 * generator seeded by the clock.
 */
#include "sales/settlement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "console/scripted_terminal.h"
#include "game/game.h"
#include "game/random_source.h"

namespace tv {
namespace {

struct Book {
  float salesScore;
  float printRun;
  float price;
  float authorFee;
  float productionCost;
  float advertising;
  float money;
};

struct Settled {
  float booksSold;
  float booksDemanded;
  float yearProfit;
  float taxAmount;
  float money;
};

// The totals start above zero so that a settlement which overwrote them instead of adding would
// fail.
constexpr float kTotalProfitBefore = 250000;
constexpr float kTotalBooksSoldBefore = 4000;

GameState bookState(const Book& book) {
  GameState state = startupState();
  state.salesScore = book.salesScore;
  state.printRun = book.printRun;
  state.price = book.price;
  state.authorFee = book.authorFee;
  state.productionCost = book.productionCost;
  state.advertising = book.advertising;
  state.money = book.money;
  state.totalProfit = kTotalProfitBefore;
  state.totalBooksSold = kTotalBooksSoldBefore;
  return state;
}

// Demand is the whole part of random times the print run, plus 20 copies per score point, and not
// below 0. With score 160, 1000 copies and 0.5 that is 500 + 3200 = 3700. At price 100, less 60000
// of costs, the profit is 310000, and the tax is that divided by 17.5; a loss pays none.
TEST(Settlement, SettlesTheDemandAgainstThePrintRun) {
  struct Case {
    const char* what;
    Book book;
    double random;
    Settled settled;
  };
  const std::vector<Case> cases{
      {"negative demand", {-13, 1000, 20, 5000, 12000, 0, 500000}, 0.25, {0, 0, -17000, 0, 483000}},
      {"nothing drawn, no score",
       {0, 1000, 20, 5000, 12000, 0, 500000},
       0.0,
       {0, 0, -17000, 0, 483000}},
      // Profit and tax count all 3700 copies wanted; the money only the 1000 printed.
      {"demand over the print run",
       {160, 1000, 100, 10000, 30000, 20000, 500000},
       0.5,
       {1000, 3700, 310000, 17714.28515625f, 522285.71875f}},
      {"demand equal to the print run",
       {25, 1000, 50, 5000, 10000, 0, 500000},
       0.5,
       {1000, 1000, 35000, 2000, 533000}},
      {"profit exactly 0", {0, 1000, 50, 5000, 15000, 0, 500000}, 0.4, {400, 400, 0, 0, 500000}},
      {"profit 1750", {0, 1000, 50, 5000, 13250, 0, 500000}, 0.4, {400, 400, 1750, 100, 501650}},
      // Rounding to float after every operation would give 7851953.
      {"money rounded once",
       {154, 10020, 448, 53153, 311657, 95000, 4868271.5f},
       0.5,
       {8090, 8090, 3164510, 180829.140625f, 7851952.5f}},
  };
  for (const Case& c : cases) {
    GameState state = bookState(c.book);
    settleBook(state, c.random);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(state.booksSold, c.settled.booksSold);
    EXPECT_EQ(state.booksDemanded, c.settled.booksDemanded);
    EXPECT_EQ(state.yearProfit, c.settled.yearProfit);
    EXPECT_EQ(state.taxAmount, c.settled.taxAmount);
    EXPECT_EQ(state.money, c.settled.money);
    EXPECT_EQ(state.totalProfit, kTotalProfitBefore + c.settled.yearProfit);
    // This total grows by the copies sold, which the print run caps, and not by the demand.
    EXPECT_EQ(state.totalBooksSold, kTotalBooksSoldBefore + c.settled.booksSold);
    EXPECT_EQ(state.year, 1901);
  }
}

TEST(Settlement, PrintingReseedsFromTheClockBeforeTheOneDraw) {
  for (const int seconds : {0, 1234, 86399}) {
    ScriptedTerminal terminal;
    Console console(terminal);
    Game game(console);
    game.secondsSinceMidnight = [seconds] { return seconds; };
    // Moves the generator off its starting state, so the test passes only if printBook reseeds it.
    game.random.next();  // a generator already drawn from must not matter
    game.state.printRun = 20000;
    game.state.pages = 100;  // +7, the only points of this book
    game.state.characters = 200;
    game.state.locations = 200;
    game.state.pictures = 40;
    game.state.price = 500;

    // A second generator with the same seed predicts the draw; a second draw before the demand is
    // worked out would break the match.
    RandomSource expected;
    expected.reseed(static_cast<std::uint32_t>(seconds));
    const double random = expected.next();

    printBook(game.state, game.random, game.secondsSinceMidnight());
    EXPECT_EQ(game.state.salesScore, 7);
    EXPECT_EQ(game.state.booksDemanded, std::floor(random * 20000) + 7 * 20) << seconds;
    EXPECT_EQ(game.state.year, 1901);
  }
}

}  // namespace
}  // namespace tv
