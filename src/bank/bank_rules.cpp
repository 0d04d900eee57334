#include "bank/bank_rules.h"

#include "game/store.h"

namespace tv {

RepaymentOutcome repayDebt(GameState& state, float amount) {
  RepaymentOutcome outcome;
  // Whole amounts below zero were always refused; a fraction below zero must be too, or a
  // "repayment" of -0.5 would hand out money and raise the debt.
  if (amount < 0.0f) {
    outcome.negative = true;
    return outcome;
  }
  outcome.moreThanDebt = amount > state.debt;
  outcome.moreThanMoney = amount > state.money;
  if (outcome.paid()) {
    store(state.money, double(state.money) - amount);
    store(state.debt, double(state.debt) - amount);
    store(state.debtPaid, double(state.debtPaid) + amount);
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

PurchaseOutcome buyPress(GameState& state, const PressOffer& press) {
  PurchaseOutcome outcome;
  outcome.tooLittleMoney = state.money < press.price;
  outcome.alreadyOwned = state.pressName == press.storedName;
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
  outcome.alreadyOwned = state.authorName == author.storedName;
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

}  // namespace tv
