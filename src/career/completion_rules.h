#pragma once
// When a game is completed, and when its result is the new best.

#include "game/game_state.h"

namespace tv {

// Money that completes the game once the debt is paid, whatever the rank.
inline constexpr double kCompletionMoney = 25000000;

// The debt paid off to the last lati, and either the highest rank or the money above.
bool checkCompletion(const GameState& state);

// Equal money also takes the record.
bool beatsRecord(float money, float bestMoney);

}  // namespace tv
