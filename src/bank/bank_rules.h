#pragma once
// The bank's rules on the game state: repaying debt, taking a loan, buying a press and
// hiring an author. Each returns what happened; a refused operation changes nothing.

#include <string_view>

#include "bank/catalogues.h"
#include "game/game_state.h"

namespace tv {

// Largest debt at which a new loan is still granted, and the largest single loan.
inline constexpr float kLoanDebtLimit = 500000;
inline constexpr float kLargestLoan = 1000000;

// Both reasons can hold for one amount; a negative amount is refused for no other reason.
struct RepaymentOutcome {
  bool negative = false;
  bool moreThanDebt = false;
  bool moreThanMoney = false;
  bool paid() const { return !negative && !moreThanDebt && !moreThanMoney; }
};

RepaymentOutcome repayDebt(GameState& state, float amount);

// The old debt is judged first: a too-large loan asked with too much debt is TooMuchDebt.
enum class LoanOutcome { Granted, Negative, TooMuchDebt, TooLarge };

LoanOutcome takeLoan(GameState& state, float amount);

// Too little money and the same press (or author) can both hold at once.
struct PurchaseOutcome {
  bool tooLittleMoney = false;
  bool alreadyOwned = false;
  bool bought() const { return !tooLittleMoney && !alreadyOwned; }
};

PurchaseOutcome buyPress(GameState& state, const PressOffer& press);
PurchaseOutcome hireAuthor(GameState& state, const AuthorOffer& author);

// The offer the player chose, or nullptr when the answer names none.
const PressOffer* findPress(float number);
const AuthorOffer* findAuthor(std::string_view choice);

}  // namespace tv
