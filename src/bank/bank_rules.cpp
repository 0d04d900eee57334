#include "bank/bank_rules.h"

#include "console/text/number_format.h"
#include "game/store.h"

namespace tv {

namespace {

// The debt as shown is repaid as stored when the money covers that: the amount reads as the
// debt does, yet may lie a hair either side of it. Any other amount is judged as typed, so
// an amount the money and the debt both cover is never refused.
float amountRepaid(float amount, const GameState& state) {
  const bool readsAsDebt = formatNumber(amount) == formatNumber(state.debt);
  return readsAsDebt && state.debt <= state.money ? state.debt : amount;
}

std::string_view withoutTrailingBlanks(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

}  // namespace

RepaymentOutcome repayDebt(GameState& state, float amount) {
  RepaymentOutcome outcome;
  // Whole amounts below zero were always refused; a fraction below zero must be too, or a
  // "repayment" of -0.5 would hand out money and raise the debt.
  if (amount < 0.0f) {
    outcome.negative = true;
    return outcome;
  }
  const float repaid = amountRepaid(amount, state);
  outcome.moreThanDebt = repaid > state.debt;
  outcome.moreThanMoney = repaid > state.money;
  if (outcome.paid()) {
    store(state.money, double(state.money) - repaid);
    store(state.debt, double(state.debt) - repaid);
    store(state.debtPaid, double(state.debtPaid) + repaid);
  }
  return outcome;
}

LoanOutcome takeLoan(GameState& state, float amount) {
  // A negative loan would lower both money and debt: a repayment past every check of one.
  if (amount < 0.0f) return LoanOutcome::Negative;
  if (state.debt > kLoanDebtLimit && amount > 0.0f) return LoanOutcome::TooMuchDebt;
  if (amount > kLargestLoan) return LoanOutcome::TooLarge;
  store(state.debt, double(state.debt) + amount);
  store(state.money, double(state.money) + amount);
  return LoanOutcome::Granted;
}

bool sameName(std::string_view a, std::string_view b) {
  return withoutTrailingBlanks(a) == withoutTrailingBlanks(b);
}

PurchaseOutcome buyPress(GameState& state, const PressOffer& press) {
  PurchaseOutcome outcome;
  outcome.tooLittleMoney = state.money < press.price;
  outcome.alreadyOwned = sameName(state.pressName, press.storedName);
  if (outcome.bought()) {
    store(state.money, double(state.money) - press.price);
    state.pressBookCapacity = press.bookCapacity;
    state.pressName = press.storedName;
    state.pressPageCapacity = press.pageCapacity;
    state.pressPictureCapacity = press.pictureCapacity;
  }
  return outcome;
}

PurchaseOutcome hireAuthor(GameState& state, const AuthorOffer& author) {
  PurchaseOutcome outcome;
  outcome.tooLittleMoney = state.money < author.price;
  outcome.alreadyOwned = sameName(state.authorName, author.storedName);
  if (outcome.bought()) {
    store(state.money, double(state.money) - author.price);
    state.authorName = author.storedName;
    state.authorFame = author.fame;
  }
  return outcome;
}

const PressOffer* findPress(float number) {
  for (const PressOffer& press : kPresses) {
    if (press.number == number) return &press;
  }
  return nullptr;
}

const AuthorOffer* findAuthor(std::string_view choice) {
  for (const AuthorOffer& author : kAuthors) {
    if (author.choice == choice) return &author;
  }
  return nullptr;
}

std::optional<std::string> pressNameOfCapacities(float book, float page, float picture) {
  for (const PressOffer& press : kPresses) {
    if (press.bookCapacity == book && press.pageCapacity == page &&
        press.pictureCapacity == picture)
      return std::string(press.storedName);
  }
  const GameState start = startupState();
  if (start.pressBookCapacity == book && start.pressPageCapacity == page &&
      start.pressPictureCapacity == picture)
    return start.pressName;
  return std::nullopt;
}

}  // namespace tv
