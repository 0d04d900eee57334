#pragma once
// The settlement of a rated book: demand, copies sold, profit, tax, money, totals, year.

#include "game/game.h"

namespace tv {

// `random` is the one uniform draw in [0, 1) for this book.
void settleBook(GameState& state, double random);

// A confirmed book: reseed from the clock, rate it, settle it.
void printBook(Game& game);

}  // namespace tv
