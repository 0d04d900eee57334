#include "books/print_check.h"

#include <gtest/gtest.h>

#include "books/cost_step.h"

namespace tv {
namespace {

// A book whose costs, summed in double, come out a little above the single value that the
// form shows as needed: only the shown value may decide.
GameState bookCostingExactly1054600() {
  GameState state = startupState();
  state.bookTitle = "Aarre";
  state.pages = 505;
  state.characters = 127;
  state.locations = 125;
  state.pictures = 2;
  state.price = 498;
  state.printRun = 10400;
  state.advertising = 25000;
  state.formRow = 11;
  applyCostStep(state);
  return state;
}

TEST(PrintCheck, MoneyShownAsNeededIsEnough) {
  GameState state = bookCostingExactly1054600();
  ASSERT_EQ(state.moneyNeeded, 1054600.0f);
  struct Case {
    const char* title;
    float money;
    bool noTitle;
    bool tooLittleMoney;
  };
  const Case cases[] = {
      {"Aarre", 1054600, false, false},
      {"Aarre", 1054599, false, true},
      {"", 1054600, true, false},
      {"", 0, true, true},
  };
  for (const Case& c : cases) {
    state.bookTitle = c.title;
    state.money = c.money;
    const PrintCheck check = checkPrinting(state);
    EXPECT_EQ(check.noTitle, c.noTitle) << c.title << " " << c.money;
    EXPECT_EQ(check.tooLittleMoney, c.tooLittleMoney) << c.title << " " << c.money;
    EXPECT_EQ(check.passes(), !c.noTitle && !c.tooLittleMoney);
  }
}

}  // namespace
}  // namespace tv
