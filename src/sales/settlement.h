#pragma once
// The settlement of a rated book: demand, copies sold, profit, tax, money, totals, year.

#include "game/game_state.h"
#include "game/random_source.h"

namespace tv {

// `random` is the one uniform draw in [0, 1) for this book.
void settleBook(GameState& state, double random);

// A confirmed book: reseed from the clock's seconds since midnight, rate it, settle it.
void printBook(GameState& state, RandomSource& random, int secondsSinceMidnight);

}  // namespace tv
