#pragma once
// When a game is completed, and when its result is the new best.

#include <filesystem>

#include "career/best_player_record.h"
#include "game/game_state.h"

namespace tv {

// Money that completes the game once the debt is paid, whatever the rank.
inline constexpr double kCompletionMoney = 25000000;

// Only asks, changes nothing: the debt paid off to the last lati, and either the highest
// rank or the money above.
bool checkCompletion(const GameState& state);

// Whether a completed game's money takes the record that stands: equal money does, and so
// does any money against a record file that cannot be read, so the result is never lost.
bool takesTheRecord(float money, const RecordRead& standing);

// After a completed game, the record that stands goes into the state: the record file as it
// now is, read back from the record's directory; when it cannot be read back, the one this game
// decided on
// (`before`, the record that stood when the game was completed, unless this game took it). A
// new record that could not be written stands as the state already holds it.
void holdStandingRecord(GameState& state, const GameFiles& files, const RecordRead& before,
                        bool newRecord, bool written);

}  // namespace tv
