#include "game/options.h"

#include "support/screen_test.h"

namespace tv {
namespace {

class Options : public testing::ScreenTest {};

TEST_F(Options, DrawsTheSettingsInFiftyRows) {
  EXPECT_EQ(showScreen(Screen::Options), std::nullopt);
  EXPECT_EQ(console.lineMode(), LineMode::Rows50);
  EXPECT_EQ(cells(1, 30, 7), "Options");
  EXPECT_EQ(row(3), "1.) Hidastus  (+/-):  0");
  EXPECT_EQ(row(4), "2.) Lataa peli(L)");
  EXPECT_EQ(row(5), "Paina ESCiä.");
  EXPECT_EQ(colour(4, 1), 7);
  EXPECT_EQ(colour(5, 1), 4);
}

// The keys reach the screen only when it waits, so each one here also shows that a pass
// without a key leaves the screen settled and the loop asleep.
TEST_F(Options, PlusAndMinusStepTheSlowdownByTenDrawnInPlace) {
  type("+++");
  EXPECT_EQ(showScreen(Screen::Options), std::nullopt);
  EXPECT_EQ(row(3), "1.) Hidastus  (+/-):  30");
  type("--------");
  EXPECT_EQ(showScreen(Screen::Options), std::nullopt);
  EXPECT_EQ(state.slowdown, 0);
  EXPECT_EQ(row(3), "1.) Hidastus  (+/-):  0");
  state.slowdown = 90;
  type("+-");  // 100 back to 90: the shorter number leaves no digit behind
  EXPECT_EQ(showScreen(Screen::Options), std::nullopt);
  EXPECT_EQ(row(3), "1.) Hidastus  (+/-):  90");
}

TEST_F(Options, EscGoesToTheTitleAndTheSlowdownStays) {
  type("+x{up}{esc}");
  EXPECT_EQ(showScreen(Screen::Options), Screen::Title);
  EXPECT_EQ(state.slowdown, 10);
  resetForNewGame(state);
  EXPECT_EQ(state.slowdown, 10);
}

TEST_F(Options, BothCasesOfLOpenTheQuickLoadBelowTheOptions) {
  for (const char* key : {"l", "L"}) {
    type(key);
    EXPECT_EQ(showScreen(Screen::Options), Screen::QuickLoad) << key;
  }
  EXPECT_TRUE(files.names().empty());
}

}  // namespace
}  // namespace tv
