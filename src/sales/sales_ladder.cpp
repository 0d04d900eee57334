#include "sales/sales_ladder.h"

namespace tv {

void rateBook(GameState&) {}

}  // namespace tv
