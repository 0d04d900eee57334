#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The bank menu and its first three items: accounts, repayment, loan. The items draw below
// the menu without clearing it and all lead back to a freshly drawn menu.
Screen showBankMenu(Game& game);
Screen showAccountView(Game& game);
Screen showRepayment(Game& game);
Screen showLoan(Game& game);

}  // namespace tv
