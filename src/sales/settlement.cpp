#include "sales/settlement.h"

namespace tv {

void settleBook(GameState&, double) {}
void printBook(Game&) {}

}  // namespace tv
