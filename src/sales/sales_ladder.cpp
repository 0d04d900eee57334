#include "sales/sales_ladder.h"

#include <cstddef>
#include <optional>
#include <span>

#include "game/store.h"
#include "sales/ladder_tables.h"

namespace tv {

namespace {

using ladder::holds;

void addPoints(GameState& state, int points) {
  store(state.salesScore, double(state.salesScore) + points);
}

// Every rung that holds for the value adds its points; several may hold for one value.
void climb(GameState& state, float value, std::span<const ladder::Rung> rungs) {
  for (const ladder::Rung& rung : rungs) {
    if (holds(rung.range, value)) addPoints(state, rung.points);
  }
}

std::optional<std::size_t> priceGroupOf(float price) {
  for (std::size_t group = 0; group < ladder::kPriceGroups.size(); ++group) {
    if (holds(ladder::kPriceGroups[group], price)) return group;
  }
  return std::nullopt;
}

// Each score rung tests the score as the rungs before it left it, so a rung that lifts the
// score into a later range lets that rung add too.
void climbPriceSection(GameState& state) {
  const std::optional<std::size_t> group = priceGroupOf(state.price);
  if (!group) return;
  for (const ladder::ScoreRung& rung : ladder::kScoreRungs) {
    if (holds(rung.score, state.salesScore)) addPoints(state, rung.groupPoints[*group]);
  }
}

}  // namespace

void rateBook(GameState& state) {
  climb(state, state.pages, ladder::kPagesRungs);
  climb(state, state.characters, ladder::kCharacterRungs);
  climb(state, state.locations, ladder::kCharacterRungs);
  climb(state, state.pictures, ladder::kPictureRungs);
  climbPriceSection(state);
  climb(state, state.advertising, ladder::kAdvertisingRungs);
}

}  // namespace tv
