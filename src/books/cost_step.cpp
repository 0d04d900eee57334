#include "books/cost_step.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "game/form_rows.h"
#include "game/store.h"

namespace tv {

namespace {

// A bound's amount: a fixed number, or a field of the state read when the bound is applied
// (the press capacities, which change when a better press is bought).
struct Amount {
  float fixed = 0;
  float GameState::*field = nullptr;

  constexpr float in(const GameState& state) const { return field ? state.*field : fixed; }
};

constexpr Amount fixedAt(float value) { return {value, nullptr}; }
constexpr Amount fieldOf(float GameState::*field) { return {0, field}; }

enum class Test { Below, Above };

// One bound: when the field is strictly below (or above) the limit, it is set to `setTo`.
struct Bound {
  float GameState::*field;
  Test test;
  Amount limit;
  Amount setTo;
};

// Applied in this order; the cursor row wraps around, every other field stops at its bound.
constexpr std::array<Bound, 16> kBounds{{
    {&GameState::formRow, Test::Below, fixedAt(form::kTitleRow), fixedAt(form::kPrintRow)},
    {&GameState::formRow, Test::Above, fixedAt(form::kPrintRow), fixedAt(form::kTitleRow)},
    {&GameState::characters, Test::Below, fixedAt(1), fixedAt(1)},
    {&GameState::characters, Test::Above, fixedAt(160), fixedAt(160)},
    {&GameState::locations, Test::Below, fixedAt(1), fixedAt(1)},
    {&GameState::locations, Test::Above, fixedAt(160), fixedAt(160)},
    {&GameState::pages, Test::Below, fixedAt(10), fixedAt(10)},
    {&GameState::advertising, Test::Below, fixedAt(0), fixedAt(0)},
    {&GameState::advertising, Test::Above, fixedAt(100000), fixedAt(100000)},
    {&GameState::pages, Test::Above, fieldOf(&GameState::pressPageCapacity),
     fieldOf(&GameState::pressPageCapacity)},
    {&GameState::pictures, Test::Below, fixedAt(1), fixedAt(1)},
    {&GameState::pictures, Test::Above, fieldOf(&GameState::pressPictureCapacity),
     fieldOf(&GameState::pressPictureCapacity)},
    {&GameState::price, Test::Below, fixedAt(0), fixedAt(0)},
    {&GameState::price, Test::Above, fixedAt(600), fixedAt(600)},
    {&GameState::printRun, Test::Below, fixedAt(1000), fixedAt(1000)},
    {&GameState::printRun, Test::Above, fieldOf(&GameState::pressBookCapacity),
     fieldOf(&GameState::pressBookCapacity)},
}};

constexpr float colourNumber(Colour colour) { return static_cast<float>(numberOf(colour)); }

bool isOutside(float value, Test test, float limit) {
  return test == Test::Below ? value < limit : value > limit;
}

void applyBounds(GameState& state) {
  for (const Bound& bound : kBounds) {
    float& value = state.*bound.field;
    if (isOutside(value, bound.test, bound.limit.in(state))) value = bound.setTo.in(state);
  }
}

void colourRows(GameState& state) {
  for (int row = form::kTitleRow; row <= form::kPrintRow; ++row) {
    const Colour plain = row == form::kPrintRow ? form::kPrintRowColour : form::kValueRowColour;
    state.formRowColours[form::colourCell(row)] =
        colourNumber(state.formRow == static_cast<float>(row) ? form::kCursorColour : plain);
  }
}

// Each per-copy term is a float of its own; each result is formed in double and stored once.
void computeSummary(GameState& state) {
  const float pageCost = toSingle(double(state.pages) / 100);
  const float pictureCost = toSingle(double(state.pictures) / 2);
  const float pageFee = toSingle(double(state.pages) / 100);
  const float characterFee = toSingle(double(state.characters) / 5);
  const float locationFee = toSingle(double(state.locations) / 2);

  store(state.productionCost, (double(pageCost) + pictureCost) * state.printRun);
  store(state.authorFee, (double(pageFee) + characterFee + locationFee) * state.printRun);
  store(state.moneyNeeded, double(state.productionCost) + state.authorFee + state.advertising);
  store(state.expectedIncome, double(state.price) * state.printRun);
  store(state.totalSum, double(state.expectedIncome) -
                            (double(state.authorFee) + state.productionCost + state.advertising));
}

}  // namespace

void applyCostStep(GameState& state) {
  applyBounds(state);
  colourRows(state);
  computeSummary(state);
}

// Kept within int so that an absurd setting cannot overflow the conversion.
int delayStepCount(float slowdown) {
  if (!(slowdown >= 0)) return 0;
  constexpr double kMostSteps = std::numeric_limits<int>::max() - 1;
  return static_cast<int>(std::min(std::floor(double(slowdown)), kMostSteps)) + 1;
}

}  // namespace tv
