#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace tv {

// The bank menu and its first three items: accounts, repayment, loan.
Screen showBankMenu(Game& game);
Screen showAccountView(Game& game);
Screen showRepayment(Game& game);
Screen showLoan(Game& game);

}  // namespace tv
