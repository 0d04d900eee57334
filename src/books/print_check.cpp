/*
 * Judges a book by three stored values of the state and changes none of them.
 */
#include "books/print_check.h"

namespace tv {

PrintCheck checkPrinting(const GameState& state) {
  PrintCheck check;
  check.noTitle = state.bookTitle.empty();
  check.tooLittleMoney = state.moneyNeeded > state.money;
  return check;
}

}  // namespace tv
