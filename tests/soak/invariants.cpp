/*
 * Looks over a game state and describes in words whatever breaks a rule; an empty list means that
 * nothing was found. Tables of member pointers drive the checks for finite numbers and for form
 * limits, while rules that fit no table are written out one by one. The state is only read.
 * brokenInvariants includes the finite check but not the form bounds, so a caller that wants both
 * must ask for both.
 */
#include "soak/invariants.h"

#include <array>
#include <cmath>
#include <string_view>

#include "console/text/number_format.h"

namespace tv::soak {

namespace {

// The name is kept beside the pointer because a message can't recover it from the member. A new
// float in GameState goes unchecked until it has a row in the table.
struct NumberField {
  std::string_view name;
  float GameState::*field;
};

// clang-format off
constexpr NumberField kNumberFields[] = {
    {"mainMenuChoice", &GameState::mainMenuChoice},
    {"pressBookCapacity", &GameState::pressBookCapacity},
    {"pressPageCapacity", &GameState::pressPageCapacity},
    {"pressPictureCapacity", &GameState::pressPictureCapacity},
    {"year", &GameState::year}, {"money", &GameState::money}, {"debt", &GameState::debt},
    {"debtPaid", &GameState::debtPaid}, {"interestRate", &GameState::interestRate},
    {"taxRate", &GameState::taxRate}, {"printRun", &GameState::printRun},
    {"booksSold", &GameState::booksSold}, {"booksDemanded", &GameState::booksDemanded},
    {"yearProfit", &GameState::yearProfit}, {"totalProfit", &GameState::totalProfit},
    {"totalBooksSold", &GameState::totalBooksSold}, {"authorFame", &GameState::authorFame},
    {"slowdown", &GameState::slowdown}, {"bigProfitCount", &GameState::bigProfitCount},
    {"promotionStage", &GameState::promotionStage}, {"bestMoney", &GameState::bestMoney},
    {"formRow", &GameState::formRow}, {"salesScore", &GameState::salesScore},
    {"pages", &GameState::pages}, {"characters", &GameState::characters},
    {"price", &GameState::price}, {"locations", &GameState::locations},
    {"advertising", &GameState::advertising}, {"pictures", &GameState::pictures},
    {"productionCost", &GameState::productionCost}, {"authorFee", &GameState::authorFee},
    {"expectedIncome", &GameState::expectedIncome}, {"totalSum", &GameState::totalSum},
    {"moneyNeeded", &GameState::moneyNeeded}, {"taxAmount", &GameState::taxAmount},
    {"reportColour", &GameState::reportColour},
};
// clang-format on

struct Range {
  std::string_view name;
  float GameState::*field;
  float low;
  float GameState::*highField;  // the press's capacity, or nullptr for `high`
  // Read only when highField is null, which is why rows with a capacity leave it 0.
  float high;
};

// A limit taken from the press is read from the same state at check time, so it follows the press:
// with a page capacity of 520, 521 pages are reported.
constexpr std::array<Range, 8> kFormRanges{{
    {"formRow", &GameState::formRow, 3, nullptr, 11},
    {"pages", &GameState::pages, 10, &GameState::pressPageCapacity, 0},
    {"characters", &GameState::characters, 1, nullptr, 160},
    {"locations", &GameState::locations, 1, nullptr, 160},
    {"pictures", &GameState::pictures, 1, &GameState::pressPictureCapacity, 0},
    {"price", &GameState::price, 0, nullptr, 600},
    {"printRun", &GameState::printRun, 1000, &GameState::pressBookCapacity, 0},
    {"advertising", &GameState::advertising, 0, nullptr, 100000},
}};

std::string shown(float value) { return formatNumber(value); }

// False for NaN, which equals nothing, but true for infinity, so callers pair it with a range
// test.
bool isWhole(float value) { return std::floor(value) == value; }

}  // namespace

std::vector<std::string> nonFiniteNumbers(const GameState& state) {
  std::vector<std::string> names;
  for (const NumberField& number : kNumberFields) {
    if (!std::isfinite(state.*number.field)) names.emplace_back(number.name);
  }
  // The row colours are a container and not a single float, so the table can't hold them; each bad
  // one is named with its index from 0.
  for (std::size_t row = 0; row < state.formRowColours.size(); ++row) {
    if (!std::isfinite(state.formRowColours[row])) {
      names.push_back("formRowColours[" + std::to_string(row) + "]");
    }
  }
  return names;
}

std::vector<std::string> brokenInvariants(const GameState& state) {
  std::vector<std::string> broken;
  for (const std::string& name : nonFiniteNumbers(state)) broken.push_back(name + " is not finite");
  const float choice = state.mainMenuChoice;
  // Written as a negated "is valid" test so that NaN, which fails every comparison, is reported
  // too; "choice < 10 || choice > 14" would let it through.
  if (!(choice >= 10 && choice <= 14 && isWhole(choice))) {
    broken.push_back("mainMenuChoice is not 10 to 14: " + shown(choice));
  }
  const float stage = state.promotionStage;
  if (stage != 0 && stage != 1 && stage != 2 && stage != -1) {
    broken.push_back("promotionStage is not 0, 1, 2 or -1: " + shown(stage));
  }
  const float slowdown = state.slowdown;
  // An infinite slowdown is caught here as well, since its fmod is NaN and not 0.
  if (!(slowdown >= 0 && std::fmod(slowdown, 10.0f) == 0)) {
    broken.push_back("slowdown is not a non-negative multiple of 10: " + shown(slowdown));
  }
  // A NaN debt passes this test and is reported only by the finite check above.
  if (state.debt < 0) broken.push_back("debt is below zero: " + shown(state.debt));
  if (state.bookTitle.size() > 25) {
    broken.push_back("bookTitle is longer than 25: " + std::to_string(state.bookTitle.size()));
  }
  return broken;
}

std::vector<std::string> brokenFormBounds(const GameState& state) {
  std::vector<std::string> broken;
  for (const Range& range : kFormRanges) {
    const float value = state.*range.field;
    const float high = range.highField ? state.*range.highField : range.high;
    // Both ends are allowed, and a fraction counts as outside even between them: a price of 20.5
    // is reported although 0 to 600 contains it.
    if (!(value >= range.low && value <= high && isWhole(value))) {
      broken.push_back(std::string(range.name) + " is outside " + shown(range.low) + " to " +
                       shown(high) + ": " + shown(value));
    }
  }
  return broken;
}

}  // namespace tv::soak
