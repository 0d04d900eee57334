#include "bank/bank_menu.h"

namespace tv {

Screen showBankMenu(Game&) { return Screen::Company; }
Screen showAccountView(Game&) { return Screen::Bank; }
Screen showRepayment(Game&) { return Screen::Bank; }
Screen showLoan(Game&) { return Screen::Bank; }

}  // namespace tv
