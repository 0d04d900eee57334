/*
 * Drives applyCostStep on a whole GameState and reads back the fields it corrects or computes in
 * place. The tests share one starting book that a first step has already settled; each then
 * changes a few fields, runs the step again and compares exactly. They cover the bounds, the order
 * in which the page bounds apply, the colours of the form rows and the money summary. The last
 * test checks delayStepCount on its own.
 */
#include "books/cost_step.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "console/scripted_terminal.h"

namespace tv {
namespace {

// A book already within every bound, on a press with distinct capacities so that a bound
// taken from the wrong capacity shows.
GameState boundedBook() {
  GameState state = startupState();
  resetBook(state);
  state.pressBookCapacity = 30000;
  state.pressPageCapacity = 600;
  state.pressPictureCapacity = 400;
  // Settles the book against the capacities set just above, so they must be set before this call.
  // A later step then corrects only what a test has changed.
  applyCostStep(state);
  return state;
}

struct BoundCase {
  const char* what;
  // A pointer to a float member lets one table reach different fields of the state; a field of
  // another type would not fit.
  float GameState::*field;
  float value;
  float expected;
};

TEST(CostStep, MovesValuesOutOfBoundsToTheNearestBound) {
  // Most rows clamp, so 605 pages on a 600 page press become 600. The cursor row wraps instead: 2
  // goes round to 11 and 12 to 3.
  const BoundCase cases[] = {
      {"7 pages", &GameState::pages, 7, 10},
      {"10 pages", &GameState::pages, 10, 10},
      {"page capacity", &GameState::pages, 600, 600},
      {"page capacity + 5", &GameState::pages, 605, 600},
      {"0 characters", &GameState::characters, 0, 1},
      {"160 characters", &GameState::characters, 160, 160},
      {"170 characters", &GameState::characters, 170, 160},
      {"0 locations", &GameState::locations, 0, 1},
      {"170 locations", &GameState::locations, 170, 160},
      {"0 pictures", &GameState::pictures, 0, 1},
      {"picture capacity + 1", &GameState::pictures, 401, 400},
      {"price -2", &GameState::price, -2, 0},
      {"price 610", &GameState::price, 610, 600},
      {"advertising -5000", &GameState::advertising, -5000, 0},
      {"advertising 105000", &GameState::advertising, 105000, 100000},
      {"print run 800", &GameState::printRun, 800, 1000},
      {"print run 29600 + 1000", &GameState::printRun, 30600, 30000},
      {"cursor row 2", &GameState::formRow, 2, 11},
      {"cursor row 12", &GameState::formRow, 12, 3},
      {"cursor row 11", &GameState::formRow, 11, 11},
  };
  for (const BoundCase& c : cases) {
    GameState state = boundedBook();
    // Member access binds before the pointer-to-member operator, so this writes the state's field
    // that c.field selects.
    state.*c.field = c.value;
    applyCostStep(state);
    EXPECT_EQ(state.*c.field, c.expected) << c.what;
  }
}

TEST(CostStep, ReadsThePressCapacitiesAfreshEachTime) {
  GameState state = boundedBook();
  state.printRun = 25000;
  state.pressBookCapacity = 20000;
  applyCostStep(state);
  EXPECT_EQ(state.printRun, 20000);
  state.pressBookCapacity = 30000;
  // The step has overwritten the print run with 20000, so it is set again; raising the capacity
  // alone would not bring 25000 back.
  state.printRun = 25000;
  applyCostStep(state);
  EXPECT_EQ(state.printRun, 25000);
}

TEST(CostStep, AppliesTheLowerPageBoundBeforeTheCapacity) {
  GameState state = boundedBook();
  // A capacity below the lower bound of 10 exposes the order: 7 is raised to 10 and then cut to 5.
  // With the bounds swapped, 7 would be cut to 5 and raised to 10.
  state.pressPageCapacity = 5;
  state.pages = 7;
  applyCostStep(state);
  EXPECT_EQ(state.pages, 5);
}

TEST(CostStep, ColoursTheCursorRowRedAndThePrintRowGreen) {
  struct Case {
    float formRow;
    std::array<float, 9> colours;  // rows 3 to 11
  };
  // Index 0 is row 3, so a cursor on row 7 puts the 4 at index 4. On row 11 the cursor's 4 wins
  // over the print row's 10.
  const Case cases[] = {
      {3, {4, 7, 7, 7, 7, 7, 7, 7, 10}},
      {7, {7, 7, 7, 7, 4, 7, 7, 7, 10}},
      {11, {7, 7, 7, 7, 7, 7, 7, 7, 4}},
      {2, {7, 7, 7, 7, 7, 7, 7, 7, 4}},  // wrapped to row 11 first
  };
  for (const Case& c : cases) {
    GameState state = boundedBook();
    state.formRow = c.formRow;
    applyCostStep(state);
    EXPECT_EQ(state.formRowColours, c.colours) << "cursor row " << c.formRow;
  }
}

TEST(CostStep, ComputesTheSummary) {
  struct Case {
    float pages, characters, locations, pictures, price, printRun, advertising;
    float productionCost, authorFee, moneyNeeded, expectedIncome, totalSum;
  };
  // In the second row the money needed is 60000 + 32500 + 20000 = 112500, the income is 100 * 5000
  // = 500000, and the total is their difference, 387500.
  const Case cases[] = {
      {10, 1, 1, 1, 0, 1000, 0, 600, 800, 1400, 0, -1400},
      {200, 10, 5, 20, 100, 5000, 20000, 60000, 32500, 112500, 500000, 387500},
      // 0.1 + 0.5 added and multiplied in float would leave 840.00006.
      {10, 1, 1, 1, 0, 1400, 0, 840, 1120, 1960, 0, -1960},
  };
  for (const Case& c : cases) {
    GameState state = boundedBook();
    state.pages = c.pages;
    state.characters = c.characters;
    state.locations = c.locations;
    state.pictures = c.pictures;
    state.price = c.price;
    state.printRun = c.printRun;
    state.advertising = c.advertising;
    applyCostStep(state);
    SCOPED_TRACE(::testing::Message() << c.pages << " pages, print run " << c.printRun);
    // Compared exactly on purpose: EXPECT_FLOAT_EQ tolerates a few rounding steps and would let
    // 840.00006 pass for 840.
    EXPECT_EQ(state.productionCost, c.productionCost);
    EXPECT_EQ(state.authorFee, c.authorFee);
    EXPECT_EQ(state.moneyNeeded, c.moneyNeeded);
    EXPECT_EQ(state.expectedIncome, c.expectedIncome);
    EXPECT_EQ(state.totalSum, c.totalSum);
  }
}

TEST(PaceForm, WaitsOneStepMoreThanTheSlowdown) {
  struct Case {
    float slowdown;
    int steps;
  };
  const Case cases[] = {{0, 1}, {20, 21}};
  for (const Case& c : cases) {
    EXPECT_EQ(delayStepCount(c.slowdown), c.steps) << "slowdown " << c.slowdown;
  }
}

}  // namespace
}  // namespace tv
