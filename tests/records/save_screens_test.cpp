/*
 * Drives the save and load screens with typed answers and checks the rows drawn, the files left
 * and the game's fields. Each test starts from a new game, whose money is 500000, and a file is
 * made either by the screen itself or directly before the screen opens.
 */
#include "records/save_screens.h"

#include <set>
#include <string>

#include "records/save_slots.h"
#include "support/screen_test.h"

namespace tv {
namespace {

class SaveScreens : public testing::ScreenTest {
 protected:
  SaveScreens() { resetForNewGame(state); }
};

TEST_F(SaveScreens, SavingASlotUnderATitleShowsTheTitleOnBothScreens) {
  type("2{enter}Oma peli{enter}");
  EXPECT_EQ(showScreen(Screen::SaveGame), Screen::Company);
  EXPECT_EQ(cells(1, 30, 15), "Pelin tallennus");
  EXPECT_EQ(row(6), "Anna tallennettava numero(1,2 tai ENTER=takaisin): 2");
  EXPECT_EQ(row(7), "Tallennuksen nimi: Oma peli");
  EXPECT_EQ(files.read("save002.kts"), "Oma peli\r\n");

  // No keys are queued, so the load screen stays at its prompt with the new title listed.
  EXPECT_EQ(showScreen(Screen::LoadGame), std::nullopt);
  // The two blanks stand where the longer heading of the save screen had letters.
  EXPECT_EQ(cells(1, 30, 14), "Pelin lataus  ");
  EXPECT_EQ(row(3), "1.)");
  EXPECT_EQ(row(4), "2.) Oma peli");
  EXPECT_EQ(colour(4, 1), 7);
  EXPECT_EQ(terminal.lastCursor().row, 6);
}

TEST_F(SaveScreens, OpeningTheScreensAndAnsweringEnterWritesNothing) {
  for (const Screen screen : {Screen::SaveGame, Screen::LoadGame}) {
    type("{enter}");
    EXPECT_EQ(showScreen(screen), Screen::Company);
    EXPECT_EQ(row(3), "1.)");
  }
  // A number without a slot is treated like a bare Enter, and no title is asked for.
  type("7{enter}");
  EXPECT_EQ(showScreen(Screen::SaveGame), Screen::Company);
  EXPECT_TRUE(files.names().empty());
}

TEST_F(SaveScreens, LoadingASlotReplacesTheSavedFieldsAndGoesToTheCompanyMenu) {
  state.money = 1234;
  state.authorName = "Eemeli K. Sarvi";
  ASSERT_FALSE(saveGame(state, files.path(), 1, "Eka"));
  // The reset overwrites the saved values in memory, so only the file can bring them back.
  resetForNewGame(state);
  type("1{enter}");
  EXPECT_EQ(showScreen(Screen::LoadGame), Screen::Company);
  EXPECT_EQ(state.money, 1234);
  EXPECT_EQ(state.authorName, "Eemeli K. Sarvi");
}

// The message stands below the prompt in the current colour until one key is pressed.
TEST_F(SaveScreens, LoadingAnEmptySlotSaysSoWaitsForAKeyAndChangesNothing) {
  state.money = 42;
  type("1{enter}");
  EXPECT_EQ(showScreen(Screen::LoadGame), std::nullopt);  // waiting for the key
  EXPECT_EQ(row(7), "File not found");
  EXPECT_EQ(colour(7, 1), 7);
  type("1{enter}x");
  EXPECT_EQ(showScreen(Screen::LoadGame), Screen::Company);
  EXPECT_EQ(state.money, 42);
  EXPECT_TRUE(files.names().empty());
}

TEST_F(SaveScreens, LoadingAShortSaveSaysSo) {
  // Three numbers are too few for a save. The first would be the money, yet the 1 must not reach
  // the game. The slot has no title file, which does not stop the attempt to load.
  files.write("save002.sav", " 1  2  3\r\n");
  type("2{enter}x");
  EXPECT_EQ(showScreen(Screen::LoadGame), Screen::Company);
  EXPECT_EQ(row(7), "Input past end of file");
  EXPECT_EQ(state.money, 500000);
}

TEST_F(SaveScreens, ASaveThatCannotBeWrittenSaysSoAndLeavesNoTemporaryFile) {
  // A directory under the save's name cannot be replaced by a file, so the save fails. The title
  // must not appear on its own either.
  std::filesystem::create_directory(files.path() / "save001.sav");
  type("1{enter}Uusi{enter}x");
  EXPECT_EQ(showScreen(Screen::SaveGame), Screen::Company);
  EXPECT_EQ(row(8), "Path/File access error");
  EXPECT_EQ(files.names(), std::set<std::string>{"save001.sav"});
  EXPECT_EQ(state.slotName1, "");
}

}  // namespace
}  // namespace tv
