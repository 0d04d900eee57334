/*
 * Rates books through rateBook and checks the resulting sales score. The score starts from the
 * author's fame; pages, characters, locations and pictures add points to it, the price section
 * then works on that running score, and advertising is added last. Most tests change a single
 * value of a neutral book, so the result is that section's points alone, while others rate whole
 * books to check the sections together and in order.
 */
#include "sales/sales_ladder.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game_state.h"

namespace tv {
namespace {

struct Book {
  float authorFame;
  float pages;
  float characters;
  float locations;
  float pictures;
  float price;
  float advertising;
};

// A book whose every value meets no rung, so one changed value shows that section's points.
constexpr Book kNeutralBook{0, 600, 200, 200, 40, 500, 0};

// Puts the fame straight into salesScore, the running score that rateBook continues from and
// leaves its result in. A test can therefore choose the score that a section meets by setting
// authorFame.
float rated(const Book& book) {
  GameState state;
  state.salesScore = book.authorFame;
  state.pages = book.pages;
  state.characters = book.characters;
  state.locations = book.locations;
  state.pictures = book.pictures;
  state.price = book.price;
  state.advertising = book.advertising;
  rateBook(state);
  return state.salesScore;
}

TEST(SalesLadder, RatesWholeBooks) {
  struct Case {
    Book book;
    float score;
  };
  // The smallest book loses 5 in each of four sections and gains 7 for its price: -20 + 7 = -13.
  // The largest starts at 25 and gains 30 + 28 + 28 + 32, which makes 143; its price lifts that to
  // 169 and the advertising adds 65, giving 234.
  const std::vector<Case> cases{
      {{0, 100, 15, 15, 50, 20, 0}, 160},          // cascades through group 11
      {{0, 10, 1, 1, 1, 0, 0}, -13},               // the smallest book the form allows
      {{25, 570, 160, 160, 580, 10, 60000}, 234},  // the largest, at the best advertising
      {{0, 200, 40, 40, 100, 498, 20000}, 72},
      {{0, 200, 40, 40, 100, 500, 20000}, 70},  // a price of 500 meets no group
      {{0, 200, 40, 40, 100, 502, 20000}, 70},  // group 1 adds 0 at 45
      {{0, 200, 40, 40, 100, 100, 20000}, 94},  // 45 -> 52 -> 60 -> 69
      {kNeutralBook, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rated(c.book), c.score) << "pages " << c.book.pages << ", price " << c.book.price;
  }
}

// Amounts are picked on both sides of a rung's edge, because the points do not simply rise with
// the value: 34 characters earn 16 but 35 earn 11, as a rung stops holding there. Past the last
// rung a section gives 0, as at 571 pages or 175 characters. Advertising also depends on the exact
// amount: 5000 earns 5 and 5001 nothing.
TEST(SalesLadder, ValueSectionsAddEveryRungThatHolds) {
  struct Case {
    // A pointer to member lets one table cover the five sections; the name beside it is only for
    // the failure message.
    float Book::*value;
    const char* name;
    float amount;
    float points;
  };
  const std::vector<Case> cases{
      {&Book::pages, "pages", 10, -5},
      {&Book::pages, "pages", 49, -5},
      {&Book::pages, "pages", 50, +5},
      {&Book::pages, "pages", 69, +5},
      {&Book::pages, "pages", 70, +6},
      {&Book::pages, "pages", 99, +6},
      {&Book::pages, "pages", 100, +7},
      {&Book::pages, "pages", 499, +26},
      {&Book::pages, "pages", 500, +27},
      {&Book::pages, "pages", 520, +27},
      {&Book::pages, "pages", 521, +28},
      {&Book::pages, "pages", 570, +30},
      {&Book::pages, "pages", 571, 0},
      {&Book::characters, "characters", 1, -5},
      {&Book::characters, "characters", 4, -5},
      {&Book::characters, "characters", 5, +1},
      {&Book::characters, "characters", 14, +2},
      {&Book::characters, "characters", 15, +10},  // two rungs: +3 and +7
      {&Book::characters, "characters", 24, +12},
      {&Book::characters, "characters", 29, +14},
      {&Book::characters, "characters", 34, +16},
      {&Book::characters, "characters", 35, +11},
      {&Book::characters, "characters", 59, +15},
      {&Book::characters, "characters", 60, +10},
      {&Book::characters, "characters", 99, +16},
      {&Book::characters, "characters", 100, +17},
      {&Book::characters, "characters", 160, +28},
      {&Book::characters, "characters", 161, +29},
      {&Book::characters, "characters", 174, +31},
      {&Book::characters, "characters", 175, 0},
      {&Book::locations, "locations", 4, -5},
      {&Book::locations, "locations", 14, +2},
      {&Book::locations, "locations", 15, +10},
      {&Book::locations, "locations", 34, +16},
      {&Book::locations, "locations", 60, +10},
      {&Book::locations, "locations", 174, +31},
      {&Book::locations, "locations", 175, 0},
      {&Book::pictures, "pictures", 1, -5},
      {&Book::pictures, "pictures", 9, -5},
      {&Book::pictures, "pictures", 10, -4},
      {&Book::pictures, "pictures", 19, -4},
      {&Book::pictures, "pictures", 20, -2},
      {&Book::pictures, "pictures", 29, -2},
      {&Book::pictures, "pictures", 30, 0},
      {&Book::pictures, "pictures", 49, 0},
      {&Book::pictures, "pictures", 50, +7},
      {&Book::pictures, "pictures", 520, +29},
      {&Book::pictures, "pictures", 521, +30},
      {&Book::pictures, "pictures", 559, +31},
      {&Book::pictures, "pictures", 560, +32},
      {&Book::pictures, "pictures", 580, +32},
      {&Book::pictures, "pictures", 581, 0},
      {&Book::advertising, "advertising", 0, 0},
      {&Book::advertising, "advertising", 5000, +5},
      {&Book::advertising, "advertising", 5001, 0},
      {&Book::advertising, "advertising", 10000, +10},
      {&Book::advertising, "advertising", 12500, 0},
      {&Book::advertising, "advertising", 30000, +35},
      {&Book::advertising, "advertising", 35000, +40},
      {&Book::advertising, "advertising", 60000, +65},
      {&Book::advertising, "advertising", 65000, +60},
      {&Book::advertising, "advertising", 70000, +15},
      {&Book::advertising, "advertising", 95000, +40},
      {&Book::advertising, "advertising", 100000, +50},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so no earlier change adds points of its own.
    Book book = kNeutralBook;
    book.*c.value = c.amount;
    EXPECT_EQ(rated(book), c.points) << c.amount << " " << c.name;
  }
}

// The price selects one group, whose rungs are tried in order against the score as the earlier
// rungs left it. One gain can therefore carry the score into the next rung: at price 251, 45
// becomes 50 and then 56, while at 250 the next group gives only 46. For the same reason a lower
// start can end higher: at price 10, 9 ends at 174 but 10 at 155.
TEST(SalesLadder, PriceSectionRunsOneGroupOnTheRunningScore) {
  struct Case {
    float price;
    float scoreBefore;
    float scoreAfter;
  };
  const std::vector<Case> cases{
      {500, 45, 45},  // between groups 1 and 2
      {501, 0, -7},   // group 1; lowering never brings back an earlier rung
      {600, 14, 8},   {600, 24, 20},  {600, 25, 25},  // a 0 rung
      {600, 50, 51},  {499, 0, -5},                   // group 2
      {451, 0, -5},   {450, 0, -4},                   // group 3
      {401, 0, -4},   {400, 0, -3},                   // group 4
      {351, 0, -3},   {350, 0, -4},                   // group 5
      {301, 0, -4},   {300, 0, -3},                   // group 6
      {251, 45, 56},                                  // 45 -> 50 -> 56
      {250, 45, 46},                                  // group 7
      {161, 0, -3},   {160, 0, 1},                    // group 8
      {101, 75, 150},                                 // 75 -> 85 -> 96 -> 108 -> 121 -> 135 -> 150
      {100, 75, 115},                                 // group 9: 75 -> 87 -> 100 -> 115
      {51, 0, 1},     {50, 0, 2},                     // group 10
      {21, 0, 2},     {20, 0, 5},                     // group 11
      {11, 0, 5},     {10, 0, 7},                     // group 12
      {0, 0, 7},      {10, -50, -43}, {10, 9, 174},
      {10, 10, 155},  {10, 149, 175}, {10, 150, 150},  // 150 or more meets no score rung
      {20, 200, 200},
  };
  for (const Case& c : cases) {
    Book book = kNeutralBook;
    book.price = c.price;
    // The neutral book adds nothing before the price section, so the fame is exactly the score
    // that section meets.
    book.authorFame = c.scoreBefore;
    EXPECT_EQ(rated(book), c.scoreAfter) << "price " << c.price << ", score " << c.scoreBefore;
  }
}

// In the wrong order 100 + 65 = 165 would already be past the last score rung at 150, and the
// result would stay 165 instead of 234.
TEST(SalesLadder, AdvertisingComesAfterThePriceSection) {
  // Counted first, the advertising would lift the score past every score rung.
  Book book = kNeutralBook;
  book.authorFame = 100;
  book.price = 10;
  book.advertising = 60000;
  EXPECT_EQ(rated(book), 100 + 21 + 22 + 26 + 65);  // 100 -> 121 -> 143 -> 169, then +65
}

}  // namespace
}  // namespace tv
