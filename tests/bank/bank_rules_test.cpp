/*
 * Checks the bank's money rules by calling them directly on a GameState, with no screen or keys
 * involved. Each purchase, loan or repayment test takes a state from startupState(), overwrites
 * the fields the rule reads, calls the rule, then compares both the returned outcome and the
 * fields left behind. A refusal has to show in the outcome and also leave the state as it was. The
 * remaining tests cover the lookups the rules lean on: finding an offer from what was typed,
 * comparing names, and naming a press from its capacities.
 */
#include "bank/bank_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/game_state.h"

namespace tv {
namespace {

// The same shape serves for the state before and after a rule, and rows fill it by position:
// money, debt, debtPaid. Swapping two fields here would silently change the meaning of every table
// row below.
struct Account {
  float money;
  float debt;
  float debtPaid;
};

// The comparison is exact, with no tolerance. The repayment rows differ by single float steps, so
// a near match would hide the differences they exist to catch.
void expectAccount(const GameState& state, const Account& expected) {
  EXPECT_EQ(state.money, expected.money);
  EXPECT_EQ(state.debt, expected.debt);
  EXPECT_EQ(state.debtPaid, expected.debtPaid);
}

// Everything but the three account fields keeps its startup value, so a rule that also looks at
// other fields sees an ordinary new game.
GameState withAccount(const Account& account) {
  GameState state = startupState();
  state.money = account.money;
  state.debt = account.debt;
  state.debtPaid = account.debtPaid;
  return state;
}

// The bank shows seven digits: "3138.428" stands for every single from 3138.42749 to
// 3138.42847, the amount typed is the nearest of them and the debt may be any of them.
constexpr float kShown = 3138.428f;  // 3138.427979
// Singles between 2048 and 4096 lie 1/4096 (0.000244140625) apart. This is the neighbour just
// below kShown and kHairMore is the one just above, so all three read as 3138.428 although no two
// are equal.
constexpr float kHairLess = 3138.427734375f;
constexpr float kHairMore = 3138.42822265625f;
// "1234567" stands for every single from 1234566.5 to 1234567.375, an eighth apart.
constexpr float kBigHairLess = 1234566.875f;
// Three steps of 0.125 above 1234567, while kBigHairLess is one step below it. Both still read as
// 1234567 in seven digits.
constexpr float kBigHairMore = 1234567.375f;

// An amount that reads the same as the debt settles the whole debt, provided the money covers the
// real debt. With money 10000, debt 3138.427734375 and 3138.427979 typed, the debt itself is
// taken: 6861.572265625 is left, the debt becomes 0 and debtPaid grows from 5 to 3143.427734375.
// If the money falls short of the debt, the typed amount is judged as it stands: 1234567 against a
// debt of 1234567.375 leaves 0.375 owing, and 3138.427979 against 3138.427734375 counts as more
// than the debt.
TEST(Repayment, PaysWhatBothMoneyAndDebtCoverAndTheDebtAsShownWhenTheMoneyCoversIt) {
  struct Case {
    const char* name;
    Account before;
    float amount;
    // The two refusals are independent and may both be set, as when 2000000 is offered with money
    // 500000 and debt 1000000.
    bool moreThanDebt;
    bool moreThanMoney;
    Account after;
  };
  // clang-format off
  const Case cases[] = {
      {"exactly the debt",   {500000, 300000, 100},  300000, false, false, {200000, 0, 300100}},
      {"exactly the money",  {400000, 1000000, 0},   400000, false, false, {0, 600000, 400000}},
      {"one over the debt",  {500000, 300000, 0},    300001, true,  false, {500000, 300000, 0}},
      {"one over the money", {400000, 1000000, 0},   400001, false, true,  {400000, 1000000, 0}},
      {"over both",          {500000, 1000000, 0},  2000000, true,  true,  {500000, 1000000, 0}},
      {"nothing",            {500000, 1000000, 7},        0, false, false, {500000, 1000000, 7}},
      {"as shown, the debt a hair less", {10000, kHairLess, 5}, kShown, false, false,
       {6861.572265625f, 0, 3143.427734375f}},
      {"as shown, the debt a hair more", {10000, kHairMore, 0}, kShown, false, false,
       {6861.57177734375f, 0, kHairMore}},
      {"as shown, money just the debt", {kHairLess, kHairLess, 0}, kShown, false, false,
       {0, 0, kHairLess}},
      {"an ordinary amount of that debt", {10000, kHairLess, 0}, 1000, false, false,
       {9000, 2138.427734375f, 1000}},
      {"a thousandth over the shown debt", {10000, kHairLess, 0}, 3138.429f, true, false,
       {10000, kHairLess, 0}},
      {"as shown, money short of the debt", {3138, kHairLess, 0}, kShown, true, true,
       {3138, kHairLess, 0}},
      {"as shown, money a hair short of the debt", {3138.4275f, kHairLess, 0}, kShown,
       true, true, {3138.4275f, kHairLess, 0}},
      {"seven digits, the debt a hair more", {2000000, kBigHairMore, 0}, 1234567, false,
       false, {765432.625f, 0, kBigHairMore}},
      {"seven digits, the debt a hair less", {1234567, kBigHairLess, 0}, 1234567, false,
       false, {0.125f, 0, kBigHairLess}},
      {"seven digits, money the shown debt", {1234567, kBigHairMore, 0}, 1234567, false,
       false, {0, 0.375f, 1234567}},
      {"seven digits, money the shown debt, the least amount so shown",
       {1234567, kBigHairMore, 0}, 1234566.5f, false, false, {0.5f, 0.875f, 1234566.5f}},
      {"seven digits, money the shown debt, the amount the debt", {1234567, kBigHairMore, 0},
       kBigHairMore, false, true, {1234567, kBigHairMore, 0}},
      {"seven digits, an amount that reads otherwise", {2000000, kBigHairMore, 0}, 1234566,
       false, false, {765434, 1.375f, 1234566}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // All rows share the same expectations, so the row's name is attached to each failure to tell
    // which one broke.
    SCOPED_TRACE(c.name);
    GameState state = withAccount(c.before);
    const RepaymentOutcome outcome = repayDebt(state, c.amount);
    EXPECT_FALSE(outcome.negative);
    EXPECT_EQ(outcome.moreThanDebt, c.moreThanDebt);
    EXPECT_EQ(outcome.moreThanMoney, c.moreThanMoney);
    // Zero counts as paid too: the "nothing" row expects no refusal and an unchanged account.
    EXPECT_EQ(outcome.paid(), !c.moreThanDebt && !c.moreThanMoney);
    // Refused rows repeat the starting account as the expected one, which catches a partial
    // change, such as money taken before the debt was checked.
    expectAccount(state, c.after);
  }
}

// Only the negative flag may be set, so a caller has neither of the other refusals to report. The
// -0.5 case would slip through a check that first cut the amount to a whole number.
TEST(Repayment, RefusesEveryNegativeAmountSilently) {
  for (const float amount : {-0.5f, -1.0f, -250000.0f}) {
    SCOPED_TRACE(amount);
    GameState state = withAccount({500000, 1000000, 0});
    const RepaymentOutcome outcome = repayDebt(state, amount);
    EXPECT_TRUE(outcome.negative);
    EXPECT_FALSE(outcome.moreThanDebt || outcome.moreThanMoney || outcome.paid());
    expectAccount(state, {500000, 1000000, 0});
  }
}

// The expected order is: negative amount, then nothing at all, then the old debt, then the size. A
// debt of 1000000 with 2000000 asked gives TooMuchDebt rather than TooLarge, while -5 on the same
// debt gives Negative and 0 is Granted. Both limits are inclusive: debt 500000 with a loan of
// 1000000 is granted and makes money and debt 1500000 each.
TEST(Loan, JudgesTheOldDebtFirstThenTheSize) {
  struct Case {
    const char* name;
    float debt;
    float amount;
    LoanOutcome outcome;
    Account after;
  };
  // 500000.03125 is the next single above 500000, so that row tests the smallest possible step
  // over the debt limit.
  const Case cases[] = {
      {"largest loan at the debt limit",
       500000,
       1000000,
       LoanOutcome::Granted,
       {1500000, 1500000, 0}},
      {"one over the largest loan", 500000, 1000001, LoanOutcome::TooLarge, {500000, 500000, 0}},
      {"debt just over the limit",
       500000.03125f,
       1,
       LoanOutcome::TooMuchDebt,
       {500000, 500000.03125f, 0}},
      {"start of game, one lati", 1000000, 1, LoanOutcome::TooMuchDebt, {500000, 1000000, 0}},
      {"start of game, half a lati", 1000000, 0.5f, LoanOutcome::TooMuchDebt, {500000, 1000000, 0}},
      {"start of game, too large as well",
       1000000,
       2000000,
       LoanOutcome::TooMuchDebt,
       {500000, 1000000, 0}},
      {"start of game, nothing", 1000000, 0, LoanOutcome::Granted, {500000, 1000000, 0}},
      {"negative with little debt", 200000, -5, LoanOutcome::Negative, {500000, 200000, 0}},
      {"negative fraction", 200000, -0.5f, LoanOutcome::Negative, {500000, 200000, 0}},
      {"negative at start of game", 1000000, -5, LoanOutcome::Negative, {500000, 1000000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Money starts at 500000 in each row, so any other money in the expected account comes from a
    // granted loan.
    GameState state = withAccount({500000, c.debt, 0});
    EXPECT_EQ(takeLoan(state, c.amount), c.outcome);
    expectAccount(state, c.after);
  }
}

// Follows one state through several calls. Money 500000 and debt 1000000 become 0 and 500000 after
// the repayment, which is exactly the limit, and the loan then gives 100000 and 600000. The
// refused first loan must leave no trace, or the final sums would not fit.
TEST(Loan, IsGrantedAgainOnceTheDebtIsRepaidDownToTheLimit) {
  GameState state = startupState();
  EXPECT_EQ(takeLoan(state, 100000), LoanOutcome::TooMuchDebt);
  // Stops the test on failure, because the second loan means nothing unless the debt has come
  // down.
  ASSERT_TRUE(repayDebt(state, 500000).paid());
  EXPECT_EQ(takeLoan(state, 100000), LoanOutcome::Granted);
  expectAccount(state, {100000, 600000, 500000});
}

// The four values the state keeps about the owned press. They change together in a purchase, so a
// row expects either all of the old press or all of the new one.
struct Press {
  std::string name;
  float book;
  float page;
  float picture;
};

// Price and ownership are judged separately, so both refusals can come from one attempt. Nothing
// forbids a step down: with 1500000 and the largest press, buying number 4 leaves 500000 and
// lowers all three capacities.
TEST(PressPurchase, BuysWithEnoughMoneyAndAnotherPress) {
  const Press startPress{"Sony II 144bbs", 20000, 520, 520};
  const Press filips{"Filips acg22 ", 100000, 570, 580};
  const Press sony{"Sony I 566kb ", 30000, 540, 540};
  struct Case {
    const char* name;
    float money;
    Press owned;
    float number;
    bool tooLittleMoney;
    bool alreadyOwned;
    float moneyAfter;
    Press ownedAfter;
  };
  // The last row holds a name that lost its trailing blank. It must still count as the same press,
  // and the refusal must not put the blank back.
  const Case cases[] = {
      {"exactly the price", 1000000, startPress, 4, false, false, 0, sony},
      {"one lati short", 999999, startPress, 4, true, false, 999999, startPress},
      {"the same press", 8000000, filips, 1, false, true, 8000000, filips},
      {"the same press, too little money", 100, filips, 1, true, true, 100, filips},
      {"a cheaper press after a larger", 1500000, filips, 4, false, false, 500000, sony},
      {"the same press read back without its trailing blank",
       2000000,
       {"Sony I 566kb", 30000, 540, 540},
       4,
       false,
       true,
       2000000,
       {"Sony I 566kb", 30000, 540, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = startupState();
    state.money = c.money;
    state.pressName = c.owned.name;
    state.pressBookCapacity = c.owned.book;
    state.pressPageCapacity = c.owned.page;
    state.pressPictureCapacity = c.owned.picture;
    // The offer comes from the real catalogue, so the sums in the table depend on its prices, for
    // example 1000000 for number 4.
    const PressOffer* offer = findPress(c.number);
    // The pointer is dereferenced below, so a missing offer has to end the test here.
    ASSERT_NE(offer, nullptr);
    const PurchaseOutcome outcome = buyPress(state, *offer);
    EXPECT_EQ(outcome.tooLittleMoney, c.tooLittleMoney);
    EXPECT_EQ(outcome.alreadyOwned, c.alreadyOwned);
    EXPECT_EQ(state.money, c.moneyAfter);
    EXPECT_EQ(state.pressName, c.ownedAfter.name);
    EXPECT_EQ(state.pressBookCapacity, c.ownedAfter.book);
    EXPECT_EQ(state.pressPageCapacity, c.ownedAfter.page);
    EXPECT_EQ(state.pressPictureCapacity, c.ownedAfter.picture);
  }
}

// Follows the press rules, with fame in place of the capacities. Hiring sets the fame to the
// offer's value instead of adding to it: 40 under the old author becomes 15 with number 2, at a
// cost of 300000.
TEST(AuthorHire, HiresWithEnoughMoneyAndAnotherAuthor) {
  struct Case {
    const char* name;
    float money;
    std::string hired;
    float fame;
    const char* choice;
    bool tooLittleMoney;
    bool alreadyOwned;
    float moneyAfter;
    std::string hiredAfter;
    float fameAfter;
  };
  // Stored names are padded with blanks, so expected names after a hire include them. A refused
  // hire keeps the name just as it was, padded or not.
  const Case cases[] = {
      {"a lesser author after the best", 100000, "Uolevi Tarmos  ", 25, "4", false, false, 0,
       "Eemeli K. Sarvi", 5},
      {"fame raised by promotions is replaced", 300000, "Uolevi Tarmos  ", 40, "2", false, false, 0,
       "Iida Loimuu    ", 15},
      {"one lati short", 99999, "Aapo Kivirant", 0, "4", true, false, 99999, "Aapo Kivirant", 0},
      {"the same author", 900000, "Veikko Haalari ", 10, "3", false, true, 900000,
       "Veikko Haalari ", 10},
      {"the same author, too little money", 1000, "Uolevi Tarmos  ", 25, "1", true, true, 1000,
       "Uolevi Tarmos  ", 25},
      {"the same author read back without trailing blanks", 500000, "Uolevi Tarmos", 25, "1", false,
       true, 500000, "Uolevi Tarmos", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = startupState();
    state.money = c.money;
    state.authorName = c.hired;
    state.authorFame = c.fame;
    const AuthorOffer* offer = findAuthor(c.choice);
    ASSERT_NE(offer, nullptr);
    const PurchaseOutcome outcome = hireAuthor(state, *offer);
    EXPECT_EQ(outcome.tooLittleMoney, c.tooLittleMoney);
    EXPECT_EQ(outcome.alreadyOwned, c.alreadyOwned);
    EXPECT_EQ(state.money, c.moneyAfter);
    EXPECT_EQ(state.authorName, c.hiredAfter);
    EXPECT_EQ(state.authorFame, c.fameAfter);
  }
}

// Leading and inner blanks still count, and a name made only of blanks equals an empty one.
TEST(SameName, IgnoresOnlyTrailingBlanks) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Filips acg22 ", "Filips acg22", true},    {"Iida Loimuu", "Iida Loimuu    ", true},
      {"Aapo Kivirant", "Aapo Kivirant", true},   {"", "   ", true},
      {" Iida Loimuu", "Iida Loimuu", false},     {"Iida  Loimuu", "Iida Loimuu", false},
      {"Sony I 566kb ", "Sony II 144bbs", false}, {"Filips acg22", "Filips acg2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameName(c.a, c.b), c.same) << '"' << c.a << "\" \"" << c.b << '"';
    // Repeated with the arguments swapped, because either name may be the one lacking its blanks.
    EXPECT_EQ(sameName(c.b, c.a), c.same) << '"' << c.b << "\" \"" << c.a << '"';
  }
}

// All three capacities must belong to the same press. A mixture such as 100000 with 520 and 520
// gives no name, even though each number occurs in some press.
TEST(PressOfCapacities, NamesTheOnePressWithAllThree) {
  struct Case {
    float book;
    float page;
    float picture;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {100000, 570, 580, "Filips acg22 "},
      {75000, 560, 570, "Filips bbs16 "},
      {50000, 550, 560, "Higtech 14400"},
      {30000, 540, 540, "Sony I 566kb "},
      {20000, 520, 520, "Sony II 144bbs"},
      {100000, 580, 570, std::nullopt},  // the pages and the pictures the wrong way round
      {100000, 520, 520, std::nullopt},  // one press's print run with another's pages
      {0, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pressNameOfCapacities(c.book, c.page, c.picture), c.name)
        << c.book << " " << c.page << " " << c.picture;
  }
  // The startup state must agree with the lookup: its own capacities have to lead back to its own
  // press name, trailing blanks included.
  const GameState start = startupState();
  EXPECT_EQ(pressNameOfCapacities(start.pressBookCapacity, start.pressPageCapacity,
                                  start.pressPictureCapacity),
            start.pressName);
}

// Answers are matched exactly, never rounded or tidied. 1.0000001f is the next single above 1 and
// finds no press; author choices are compared as text, so "01", "1.0" and "1 " find nobody.
TEST(Catalogues, OnlyTheListedAnswersChooseAnOffer) {
  for (const float number : {1.0f, 2.0f, 3.0f, 4.0f}) {
    ASSERT_NE(findPress(number), nullptr);
    EXPECT_EQ(findPress(number)->number, number);
  }
  for (const float number : {0.0f, 2.5f, 5.0f, -1.0f, 1.0000001f}) {
    EXPECT_EQ(findPress(number), nullptr) << number;
  }
  for (const char* choice : {"1", "2", "3", "4"}) {
    ASSERT_NE(findAuthor(choice), nullptr);
    EXPECT_EQ(findAuthor(choice)->choice, choice);
  }
  for (const char* choice : {"", "5", "0", "01", "1.0", "1 ", "a"}) {
    EXPECT_EQ(findAuthor(choice), nullptr) << '"' << choice << '"';
  }
}

}  // namespace
}  // namespace tv
