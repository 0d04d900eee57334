#include "sales/settlement.h"

#include <cmath>
#include <cstdint>

#include "game/store.h"
#include "sales/sales_ladder.h"

namespace tv {

namespace {

constexpr double kCopiesPerPoint = 20;

double bookCosts(const GameState& state) {
  return double(state.authorFee) + state.productionCost + state.advertising;
}

}  // namespace

// The profit and the tax are taken from the whole demand, before it is limited to the print
// run; the money only receives the takings of the copies actually printed.
void settleBook(GameState& state, double random) {
  store(state.booksSold,
        std::floor(random * state.printRun) + double(state.salesScore) * kCopiesPerPoint);
  if (state.booksSold < 0) state.booksSold = 0;
  state.booksDemanded = state.booksSold;
  store(state.yearProfit, double(state.booksSold) * state.price - bookCosts(state));
  store(state.taxAmount, double(state.yearProfit) / state.taxRate);
  store(state.totalProfit, double(state.totalProfit) + state.yearProfit);
  if (state.yearProfit <= 0) state.taxAmount = 0;
  if (state.booksSold > state.printRun) state.booksSold = state.printRun;
  store(state.money, double(state.money) + double(state.booksSold) * state.price -
                         (bookCosts(state) + state.taxAmount));
  store(state.totalBooksSold, double(state.totalBooksSold) + state.booksSold);
  store(state.year, double(state.year) + 1);
}

void printBook(GameState& state, RandomSource& random, int secondsSinceMidnight) {
  random.reseed(static_cast<std::uint32_t>(secondsSinceMidnight));
  rateBook(state);
  settleBook(state, random.next());
}

}  // namespace tv
