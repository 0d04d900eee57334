#pragma once
// The bank's rules on the game state: repaying debt, taking a loan, buying a press and
// hiring an author. Each returns what happened; a refused operation changes nothing.

#include <optional>
#include <string>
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

// An amount whose number text is the debt's repays exactly the debt when the money covers
// it: the bank shows seven digits, and the stored debt may be a hair off the value those
// digits stand for. Every other amount is refused only when it is over the debt or the money.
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

// Whether two names are the same press or author: equal but for trailing blanks. A stored
// name is padded with blanks, and one read back from a save has lost them.
bool sameName(std::string_view a, std::string_view b);

PurchaseOutcome buyPress(GameState& state, const PressOffer& press);
PurchaseOutcome hireAuthor(GameState& state, const AuthorOffer& author);

// The offer the player chose, or nullptr when the answer names none.
const PressOffer* findPress(float number);
const AuthorOffer* findAuthor(std::string_view choice);

// The name of the press that has these three capacities, the press a game starts with among
// them; nothing when none has. No two presses share all three.
std::optional<std::string> pressNameOfCapacities(float book, float page, float picture);

}  // namespace tv
