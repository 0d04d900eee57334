#pragma once
// The career's three promotions: books with a big profit are counted once per printed-book
// report, and an exact count at the right stage promotes the player with a prize.

#include <array>
#include <string_view>

#include "console/text/cp437.h"
#include "game/game_state.h"

namespace tv {

// A book whose profit reaches this (equality counts) is a big-profit book.
inline constexpr double kBigProfit = 1100000;

// The stage after the third promotion: the highest rank.
inline constexpr float kHighestStage = -1;

struct Promotion {
  int step;         // 1 to 3
  float count;      // bigProfitCount that fires it, exactly
  float fromStage;  // promotionStage it needs, exactly
  float toStage;
  std::string_view rankTitle;
  double prize;  // added to money
  float fame;    // added to authorFame
};

// clang-format off
inline constexpr std::array<Promotion, 3> kPromotions{{
    {1,  3, 0, 1,             "Etelä-Suomen Suurin kirjakustantaja"_cp,   500000, 2},
    {2,  7, 1, 2,             "Ylijohtaja"_cp,                            800000, 3},
    {3, 14, 2, kHighestStage, "Suurjohtaja"_cp,                          1000000, 4},
}};
// clang-format on

// Adds one to bigProfitCount when the latest book's profit is big; true when it did.
bool countBigProfit(GameState& state);

// Changes the state when a promotion is due: carries out the first one, adding its prize and
// fame and setting the stage and the title. Returns the promotion carried out, or nullptr
// when none is due (and then nothing changed).
const Promotion* checkPromotion(GameState& state);

// The promotion that led to the stage the state is at, or nullptr at stage 0 or any other.
const Promotion* promotionReaching(float stage);

}  // namespace tv
