/*
 * Goes from the options screen to the quick load and checks the slot list, a load, the refused
 * answers and an empty slot. Both screens run one after the other on the same console, so the
 * quick load's rows stand below those of the options.
 */
#include "records/quick_load.h"

#include "records/save_slots.h"
#include "support/screen_test.h"

namespace tv {
namespace {

// The options screen drawn, then the quick load below it, as "l" leaves them.
class QuickLoad : public testing::ScreenTest {
 protected:
  // The "l" is used up by the options screen before the other keys are queued. The result is empty
  // when the quick load still waits for a key.
  std::optional<Screen> openFromOptions(std::string_view keys) {
    type("l");
    EXPECT_EQ(showScreen(Screen::Options), Screen::QuickLoad);
    type(keys);
    return showScreen(Screen::QuickLoad);
  }
};

TEST_F(QuickLoad, ListsTheSlotsBelowTheOptions) {
  files.write("save001.kts", "Eka\r\n");
  EXPECT_EQ(openFromOptions(""), std::nullopt);
  EXPECT_EQ(row(4), "2.) Lataa peli(L)");
  EXPECT_EQ(row(7), "Anna ladattavan pelin numero:");
  EXPECT_EQ(row(8), "1.) Eka");
  EXPECT_EQ(row(9), "2.)");
  EXPECT_EQ(row(11), "1, 2 tai ENTER=takaisin :");
  EXPECT_EQ(colour(8, 1), 7);
}

TEST_F(QuickLoad, LoadingSlotTwoEntersTheCompanyWithTheSavedGame) {
  GameState saved = startupState();
  saved.money = 777;
  saved.year = 1950;
  saved.pressBookCapacity = 60000;
  saved.promotionStage = -1;
  saved.authorName = "Eemeli K. Sarvi";
  ASSERT_FALSE(saveGame(saved, files.path(), 2, "Toka"));
  EXPECT_EQ(openFromOptions("2{enter}"), Screen::Company);
  EXPECT_EQ(state.money, 777);
  EXPECT_EQ(state.year, 1950);
  EXPECT_EQ(state.pressBookCapacity, 60000);
  EXPECT_EQ(state.promotionStage, -1);
  EXPECT_EQ(state.authorName, "Eemeli K. Sarvi");
  // The rank is the one stored by name in the save, even with the stage at -1.
  EXPECT_EQ(state.rankTitle, "Beginner");
  EXPECT_EQ(state.slotName2, "Toka");
}

TEST_F(QuickLoad, AnyOtherAnswerGoesBackToTheOptions) {
  // "1.0" equals 1 as a number but does not choose slot 1.
  for (const char* answer : {"{enter}", "3{enter}", "1.0{enter}", "x{enter}"}) {
    EXPECT_EQ(openFromOptions(answer), Screen::Options) << answer;
  }
  EXPECT_TRUE(files.names().empty());
}

TEST_F(QuickLoad, AnEmptySlotSaysSoAndGoesBackToTheOptionsWithNothingChanged) {
  state.money = 42;
  EXPECT_EQ(openFromOptions("1{enter}"), std::nullopt);  // waiting for the key
  EXPECT_EQ(row(12), "File not found");
  EXPECT_EQ(colour(12, 1), 7);
  EXPECT_EQ(openFromOptions("1{enter}x"), Screen::Options);
  // The "x" went to the message and is not left over for the options screen.
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(state.money, 42);
  EXPECT_TRUE(files.names().empty());
}

}  // namespace
}  // namespace tv
