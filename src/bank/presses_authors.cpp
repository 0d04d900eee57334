#include "bank/presses_authors.h"

namespace tv {

Screen showPressPurchase(Game&) { return Screen::Bank; }
Screen showAuthorHire(Game&) { return Screen::Bank; }

}  // namespace tv
