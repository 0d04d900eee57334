/*
 * Checks the save slots without any screen: the exact bytes a save writes, what a load brings
 * back, and what both leave behind when they fail. A save turns the game state into one file of
 * numbers and names and a second file with the title; a load reads the first and touches only the
 * fields it holds. Later tests stop a save at a chosen step, or kill a child process in the middle
 * of one, and then read the slot again. Saving and loading return an error, or nothing on success,
 * which is why success is tested with a FALSE check.
 */
#include "records/save_slots.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "bank/bank_rules.h"
#include "career/best_player_record.h"
#include "console/text/cp437.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace tv {
namespace {

using testing::faultyFiles;
using testing::stopAt;
using testing::TempDir;

// The names a new game asks for.
void nameTheCompany(GameState& state) {
  state.publisherName = "Pekka Paino";
  // The comma makes this name need quotes in the file.
  state.companyName = "Kirja, Oy";
  state.companyAbbrev = "KO";
  // The file holds this name in code page 437, where the second letter is the single byte 0x84.
  state.companyCity = std::string("Hämeenlinna"_cp);
}

class SaveSlots : public ::testing::Test {
 protected:
  SaveSlots() {
    resetForNewGame(state);
    nameTheCompany(state);
  }

  TempDir dir;
  GameState state = startupState();
};

// The first line as an older game wrote it, and read it alone.
constexpr const char* kStartingLine =
    " 500000  1000000  1900  0  0  0  0  0  0  20000  520  520  0  0 Aapo Kivirant\r\n";

TEST_F(SaveSlots, ASaveRightAfterANewGameWritesTheStartingLineThenTheNamesAndTheTitle) {
  EXPECT_FALSE(saveGame(state, dir.path(), 2, "Eka peli"));
  // The first line holds fourteen numbers and the author's name, and the six names follow on lines
  // of their own. Only the name with a comma is quoted. The escape \x84 ends at the "m", which is
  // no hex digit.
  EXPECT_EQ(dir.read("save002.sav"), std::string(kStartingLine) +
                                         "Sony II 144bbs\r\n"
                                         "Beginner\r\n"
                                         "Pekka Paino\r\n"
                                         "\"Kirja, Oy\"\r\n"
                                         "KO\r\n"
                                         "H\x84meenlinna\r\n");
  EXPECT_EQ(dir.read("save002.kts"), "Eka peli\r\n");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"save002.kts", "save002.sav"}));
  EXPECT_EQ(state.slotName2, "Eka peli");
}

// No two names are alike, so two names swapped in the file would be noticed.
SaveExtras distinctExtras() {
  return SaveExtras{
      .pressName = "Higtech 14400",
      .rankTitle = "Ylijohtaja",
      .publisherName = std::string("Väinö Öhman"_cp),
      .companyName = "Seikkailu, Kirja ja Paino",
      .companyAbbrev = "SKP",
      .companyCity = "Oulu",
  };
}

// Every saved field a value of its own, negative and fractional ones among them.
SaveRecord distinctRecord() {
  SaveRecord record;
  // These values have few enough digits to pass through the file's text unchanged, so they can be
  // compared exactly.
  record.money = -1234.5f;
  record.debt = 2000000;
  record.year = 1917;
  record.yearProfit = -250.5f;
  record.authorFame = 12;
  record.debtPaid = 300000;
  record.totalProfit = 4.5e7f;
  record.booksSold = 7001;
  record.totalBooksSold = 123456;
  record.pressBookCapacity = 60000;
  record.pressPictureCapacity = 900;
  record.pressPageCapacity = 1100;
  record.bigProfitCount = 14;
  record.promotionStage = -1;
  // The comma lies within the name on the first line, where a comma can also separate names, so
  // the name must still come back whole.
  record.authorName = "Sarvi, Eemeli K.";
  record.extras = distinctExtras();
  return record;
}

void expectSameExtras(const SaveExtras& actual, const SaveExtras& expected) {
  EXPECT_EQ(actual.pressName, expected.pressName);
  EXPECT_EQ(actual.rankTitle, expected.rankTitle);
  EXPECT_EQ(actual.publisherName, expected.publisherName);
  EXPECT_EQ(actual.companyName, expected.companyName);
  EXPECT_EQ(actual.companyAbbrev, expected.companyAbbrev);
  EXPECT_EQ(actual.companyCity, expected.companyCity);
}

void expectSameRecord(const SaveRecord& actual, const SaveRecord& expected) {
  EXPECT_EQ(actual.money, expected.money);
  EXPECT_EQ(actual.debt, expected.debt);
  EXPECT_EQ(actual.year, expected.year);
  EXPECT_EQ(actual.yearProfit, expected.yearProfit);
  EXPECT_EQ(actual.authorFame, expected.authorFame);
  EXPECT_EQ(actual.debtPaid, expected.debtPaid);
  EXPECT_EQ(actual.totalProfit, expected.totalProfit);
  EXPECT_EQ(actual.booksSold, expected.booksSold);
  EXPECT_EQ(actual.totalBooksSold, expected.totalBooksSold);
  EXPECT_EQ(actual.pressBookCapacity, expected.pressBookCapacity);
  EXPECT_EQ(actual.pressPictureCapacity, expected.pressPictureCapacity);
  EXPECT_EQ(actual.pressPageCapacity, expected.pressPageCapacity);
  EXPECT_EQ(actual.bigProfitCount, expected.bigProfitCount);
  EXPECT_EQ(actual.promotionStage, expected.promotionStage);
  EXPECT_EQ(actual.authorName, expected.authorName);
  // Both sides must agree on having names before either is dereferenced below.
  ASSERT_EQ(actual.extras.has_value(), expected.extras.has_value());
  if (actual.extras) expectSameExtras(*actual.extras, *expected.extras);
}

TEST_F(SaveSlots, ALoadBringsBackEverySavedFieldAndName) {
  // Six empty names are still names: they must load as empty and not be worked out from the
  // capacities, as happens for an older file.
  for (const SaveExtras& extras : {distinctExtras(), SaveExtras{}}) {
    SCOPED_TRACE(extras.pressName.empty() ? "every name empty" : "every name its own");
    SaveRecord record = distinctRecord();
    record.extras = extras;
    applySaveRecord(state, record);
    ASSERT_FALSE(saveGame(state, dir.path(), 1, "Toinen"));
    GameState loaded = startupState();
    ASSERT_FALSE(loadGame(loaded, dir.path(), 1));
    // Loading starts from a fresh state, so a field missing from the file would keep its start-up
    // value and differ here.
    expectSameRecord(saveRecordOf(loaded), record);
  }
}

// A game saved, then loaded in a fresh run of the program, still owns its press and its
// author, holds its rank and closes with its company's names in the best-player record.
TEST_F(SaveSlots, AFreshRunsLoadKeepsWhatTheGameOwns) {
  // Enough money for both purchases, so that neither is refused for want of it.
  state.money = 9000000;
  ASSERT_TRUE(buyPress(state, *findPress(1)).bought());
  ASSERT_TRUE(hireAuthor(state, *findAuthor("1")).bought());
  state.promotionStage = 2;
  state.rankTitle = "Ylijohtaja";
  ASSERT_FALSE(saveGame(state, dir.path(), 1, "Ennen"));

  // A start-up state stands for a new run of the program: what it knows of the press, author and
  // rank comes from the file.
  GameState fresh = startupState();
  ASSERT_FALSE(loadGame(fresh, dir.path(), 1));
  EXPECT_EQ(fresh.pressName, "Filips acg22");  // the file drops the trailing blank
  EXPECT_EQ(fresh.authorName, "Uolevi Tarmos");
  EXPECT_EQ(fresh.rankTitle, "Ylijohtaja");
  const float money = fresh.money;
  // The press must be recognised as owned although its loaded name lacks the trailing blank.
  // Otherwise the player would pay for it twice.
  EXPECT_TRUE(buyPress(fresh, *findPress(1)).alreadyOwned);
  EXPECT_TRUE(hireAuthor(fresh, *findAuthor("1")).alreadyOwned);
  EXPECT_EQ(fresh.money, money);

  // Only this name is set by hand; the publisher and company names checked below come from the
  // loaded save.
  fresh.bestPlayerName = "Voittaja";
  const BestPlayerRecord record = heldRecord(fresh);
  EXPECT_EQ(record.publisherName, "Pekka Paino");
  EXPECT_EQ(record.companyName, "Kirja, Oy");
  EXPECT_EQ(record.companyAbbrev, "KO");
  EXPECT_EQ(record.companyCity, "H\x84meenlinna");
}

// What a load makes of the names, from files as this game and older ones wrote them; the
// running game had "Canon X 1000", "Kustantaja" and the company "Vanha Oy".
TEST_F(SaveSlots, ALoadTakesTheNamesTheFileHoldsOrWorksThePressAndTheRankOut) {
  struct Case {
    const char* name;
    std::string file;
    const char* pressName;
    const char* rankTitle;
    const char* companyName;
  };
  // Numbers ten to twelve are the press's book, picture and page capacities, thirteen the count of
  // big profits and fourteen the promotion stage. Names in the file win: 50000, 560 and 550 fit
  // "Higtech 14400", yet the second case loads "Sony I 566kb ". Without names those same numbers
  // give "Higtech 14400". Where nothing fits, as with 60000, 900 and 1100 or with stage 5, the
  // running game's name stays. The last case has two names instead of six, so both are ignored and
  // the file counts as an older one.
  const Case cases[] = {
      {"names on lines of their own",
       std::string(kStartingLine) + "Higtech 14400\r\nSuurjohtaja\r\nP\r\nUusi Oy\r\nU\r\nV\r\n",
       "Higtech 14400", "Suurjohtaja", "Uusi Oy"},
      {"names after a comma on the first line",
       " 1  2  3  4  5  6  7  8  9  50000  560  550  0  1 Aapo,Sony I 566kb ,Ylijohtaja,P,"
       "\"Uusi, Oy\",U,V\r\n",
       "Sony I 566kb", "Ylijohtaja", "Uusi, Oy"},
      {"older: the start-up press, no promotion", kStartingLine, "Sony II 144bbs", "Beginner",
       "Vanha Oy"},
      {"older: a bought press, the first promotion",
       " 1  2  3  4  5  6  7  8  9  50000  560  550  3  1 Aapo Kivirant\r\n", "Higtech 14400",
       "Etel\x84-Suomen Suurin kirjakustantaja", "Vanha Oy"},
      {"older: capacities no press has, the highest rank",
       " 1  2  3  4  5  6  7  8  9  60000  900  1100  14 -1 Aapo Kivirant\r\n", "Canon X 1000",
       "Suurjohtaja", "Vanha Oy"},
      {"older: a stage the game never reaches",
       " 1  2  3  4  5  6  7  8  9  30000  540  540  0  5 Aapo Kivirant\r\n", "Sony I 566kb ",
       "Kustantaja", "Vanha Oy"},
      {"older but for a few names", std::string(kStartingLine) + "Higtech 14400\r\nYlijohtaja\r\n",
       "Sony II 144bbs", "Beginner", "Vanha Oy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("save001.sav", c.file);
    // Each case starts from its own copy, so no name loaded by one case can pass for the result of
    // the next.
    GameState running = state;
    running.pressName = "Canon X 1000";
    running.rankTitle = "Kustantaja";
    running.companyName = "Vanha Oy";
    ASSERT_FALSE(loadGame(running, dir.path(), 1));
    EXPECT_EQ(running.pressName, c.pressName);
    EXPECT_EQ(running.rankTitle, c.rankTitle);
    EXPECT_EQ(running.companyName, c.companyName);
  }
}

TEST_F(SaveSlots, AValueReadsBackAsTheNumberFormatShowedItAndAPaddedNameWithoutItsBlanks) {
  // The file shows seven significant digits, so 12345678 is written rounded and comes back as
  // 12345680.
  state.money = 12345678;
  state.authorName = "Aapo Kivirant  ";
  ASSERT_FALSE(saveGame(state, dir.path(), 1, ""));
  ASSERT_FALSE(loadGame(state, dir.path(), 1));
  EXPECT_EQ(state.money, 12345680.0f);
  EXPECT_EQ(state.authorName, "Aapo Kivirant");
}

TEST_F(SaveSlots, ALoadKeepsEveryFieldTheSaveDoesNotHold) {
  ASSERT_FALSE(saveGame(state, dir.path(), 1, "Alku"));
  // Starts equal to the saved game; then the fields that a save does not hold are given values of
  // their own.
  GameState running = state;
  running.bookTitle = "Aarre";
  running.pages = 200;
  running.characters = 5;
  running.locations = 3;
  running.pictures = 10;
  running.price = 40;
  running.advertising = 15000;
  running.printRun = 2000;
  running.booksDemanded = 2100;
  running.taxAmount = 99;
  running.slowdown = 30;
  // Money is a saved field, changed so that its return to 500000 proves the load took place.
  running.money = 1;
  // Taken after all the changes and before the load, to compare the unsaved fields with.
  const GameState before = running;

  ASSERT_FALSE(loadGame(running, dir.path(), 1));
  EXPECT_EQ(running.money, 500000);  // the saved field changed
  EXPECT_EQ(running.bookTitle, before.bookTitle);
  // Pointers to members let one loop compare all ten number fields.
  for (float GameState::*field :
       {&GameState::pages, &GameState::characters, &GameState::locations, &GameState::pictures,
        &GameState::price, &GameState::advertising, &GameState::printRun, &GameState::booksDemanded,
        &GameState::taxAmount, &GameState::slowdown}) {
    EXPECT_EQ(running.*field, before.*field);
  }
}

TEST_F(SaveSlots, ATitleWithACommaReadsBackWhole) {
  ASSERT_FALSE(saveGame(state, dir.path(), 1, "Koti, kirja"));
  // Saving has already set the title in memory, so it is cleared to make sure that the file is
  // what gets read.
  state.slotName1.clear();
  readSlotTitles(dir.path(), state);
  EXPECT_EQ(state.slotName1, "Koti, kirja");
}

TEST_F(SaveSlots, AMissingTitleFileIsAnEmptyTitleAndReadingWritesNothing) {
  // A title left over from before must give way to an empty one when the slot has no title file.
  state.slotName1 = "stale";
  // The blanks on both sides of the title are dropped on reading.
  dir.write("save002.kts", "  Toinen peli  \r\n");
  readSlotTitles(dir.path(), state);
  EXPECT_EQ(state.slotName1, "");
  EXPECT_EQ(state.slotName2, "Toinen peli");
  EXPECT_EQ(dir.names(), std::set<std::string>{"save002.kts"});
}

// ---- A failed load changes nothing ------------------------------------------------------

TEST_F(SaveSlots, AnEmptyOrShortSlotFailsAndTheGameStaysAsItWas) {
  applySaveRecord(state, distinctRecord());
  EXPECT_EQ(loadGame(state, dir.path(), 1), FileError::NotFound);
  expectSameRecord(saveRecordOf(state), distinctRecord());

  // All fourteen numbers are there but the author's name is missing, so the read fails at its last
  // item. None of the numbers already read may reach the game.
  dir.write("save001.sav", " 1  2  3  4  5  6  7  8  9  10  11  12  13  14\r\n");
  EXPECT_EQ(loadGame(state, dir.path(), 1), FileError::PastEnd);
  expectSameRecord(saveRecordOf(state), distinctRecord());
}

// ---- A failed save leaves the slot as it was --------------------------------------------

constexpr const char* kOldSave = " 1  2  3  4  5  6  7  8  9  10  11  12  13  14 Vanha\r\n";
// The old save's author and the old title are both "Vanha", so a test can tell from either file
// whether the old pair is in place.
constexpr const char* kOldTitle = "Vanha\r\n";

class FailedSave : public SaveSlots {
 protected:
  // The base class has already set up a new game in memory. The slot holds a different, older
  // pair, so a save that fails must leave both files and the title in memory at "Vanha".
  FailedSave() {
    dir.write("save001.sav", kOldSave);
    dir.write("save001.kts", kOldTitle);
    state.slotName1 = "Vanha";
  }
  const std::set<std::string> slotFiles{"save001.kts", "save001.sav"};
};

TEST_F(FailedSave, ADirectoryInTheSaveFilesPlaceSaysSoAndLeavesTheTitle) {
  // The old file has to go first, because a directory cannot be created under a name in use.
  std::filesystem::remove(dir.path() / "save001.sav");
  std::filesystem::create_directory(dir.path() / "save001.sav");
  EXPECT_EQ(saveGame(state, dir.path(), 1, "Uusi"), FileError::AccessError);
  EXPECT_EQ(dir.read("save001.kts"), kOldTitle);
  EXPECT_EQ(dir.names(), slotFiles);  // no temporary file left
  EXPECT_EQ(state.slotName1, "Vanha");
}

// Names from a hand-edited save, each as long as a text can be: a save of them would be
// larger than any file the game reads, so it is refused and the slot keeps its old save.
TEST_F(FailedSave, ASaveTheGameCouldNotLoadAgainIsRefusedAndTheSlotKeepsItsSave) {
  // Three names of the greatest length exceed the file limit together. Further down, one of that
  // length, one of 30000 characters and a short one fit.
  for (std::string* name : {&state.publisherName, &state.companyName, &state.companyAbbrev}) {
    *name = std::string(kLongestItem, 'n');
  }
  const auto error = saveGame(state, dir.path(), 1, "Uusi");
  EXPECT_EQ(error, FileError::TooLarge);
  EXPECT_EQ(fileErrorMessage(*error), "File too large");
  EXPECT_EQ(dir.read("save001.sav"), kOldSave);
  EXPECT_EQ(dir.read("save001.kts"), kOldTitle);
  EXPECT_EQ(dir.names(), slotFiles);
  EXPECT_EQ(state.slotName1, "Vanha");
  state.companyAbbrev = "KO";  // shorter names fit, however close to the limit
  state.publisherName = std::string(30000, 'p');
  ASSERT_FALSE(saveGame(state, dir.path(), 1, "Uusi"));
  GameState loaded = startupState();
  // The save just accepted must also load, which is the rule behind refusing the larger one.
  ASSERT_FALSE(loadGame(loaded, dir.path(), 1));
  EXPECT_EQ(loaded.companyName, state.companyName);
}

TEST_F(FailedSave, AFailureAtAnyStepOfEitherFileLeavesTheOldSlot) {
  // The bound is found by running: n is the step made to fail, and the loop ends at the first n
  // that the save never reaches.
  for (int n = 0;; ++n) {
    // The pair is written again each time, since a failure in letting go of the old files leaves
    // the new pair in the slot.
    dir.write("save001.sav", kOldSave);
    dir.write("save001.kts", kOldTitle);
    std::vector<WriteStep> passed;
    const auto error =
        saveGame(state, faultyFiles(dir.path(), stopAt(n, passed, FileError::DiskFull)), 1, "Uusi");
    // Steps count from 0, so reaching step n puts n + 1 entries in the list. With n at 40 and 40
    // steps in all, the list has 40 entries and no step failed. The size is tested first, so
    // back() is called only on a list that is not empty.
    if (static_cast<int>(passed.size()) <= n || passed.back() == WriteStep::Release) {
      // No step failed, or only the letting go of the old files: the save is done.
      EXPECT_FALSE(error);
      EXPECT_EQ(dir.read("save001.kts"), "Uusi\r\n");
      if (static_cast<int>(passed.size()) <= n) {
        EXPECT_EQ(n, 40);  // every step of both files was tried
        break;
      }
      continue;
    }
    EXPECT_EQ(error, FileError::DiskFull) << "step " << n;
    EXPECT_EQ(dir.read("save001.sav"), kOldSave) << "step " << n;
    EXPECT_EQ(dir.read("save001.kts"), kOldTitle) << "step " << n;
    EXPECT_EQ(dir.names(), slotFiles) << "step " << n;
    EXPECT_EQ(state.slotName1, "Vanha") << "step " << n;
  }
}

// POSIX-only, the two tests below: the kills are of forked children (no fork on Windows).
#ifndef _WIN32
TEST_F(FailedSave, AKilledSaveLeavesAWholePairThatLoadsAndTheNextSaveTidiesUp) {
  int steps = 0;
  // Called before no failure: it counts the step and lets it go ahead.
  const WriteFault count = [&](WriteStep, std::string_view) -> std::optional<FileError> {
    ++steps;
    return std::nullopt;
  };
  ASSERT_FALSE(saveGame(state, faultyFiles(dir.path(), count), 1, "Uusi"));
  // Keeping and letting go take two steps each, so 31 + 5 + 4 = 40. The test above expects the
  // same total, and both must change together.
  ASSERT_EQ(steps, 40);  // the save file's 31 steps, the title file's 5, keeping and letting go
  for (int n = 0; n < steps; ++n) {
    dir.write("save001.sav", kOldSave);
    dir.write("save001.kts", kOldTitle);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<WriteStep> passed;
      // Given no error to return, stopAt ends the child at step n with status 0. The line after
      // the save is reached only if the save returned, and its status 1 then fails the test.
      saveGame(state, faultyFiles(dir.path(), stopAt(n, passed, std::nullopt)), 1, "Uusi");
      // _exit skips destructors and exit handlers, so the child does not run the parent's cleanup
      // on the shared directory.
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << n;

    GameState loaded = startupState();
    // The load comes before the look at the title file: reading the slot can put the old pair back
    // after a kill between the two renames.
    ASSERT_FALSE(loadGame(loaded, dir.path(), 1)) << "step " << n;
    // The author tells the saves apart: "Vanha" in the old one, "Aapo Kivirant" in the new one.
    // The title must belong to the same save.
    const bool old = loaded.authorName == "Vanha";
    EXPECT_TRUE(old || loaded.authorName == "Aapo Kivirant") << "step " << n;
    EXPECT_EQ(dir.read("save001.kts"), old ? kOldTitle : "Uusi\r\n") << "step " << n;

    // The parent's state was not touched by the child, so the same game is saved again, and
    // whatever the killed save left behind must be gone.
    EXPECT_FALSE(saveGame(state, dir.path(), 1, "Uusi"));
    EXPECT_EQ(dir.names(), slotFiles) << "step " << n;
  }
}

// A signal that ends the program can come at any moment of a save, not only between steps.
TEST_F(FailedSave, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewPairWhole) {
  // The slot is not written afresh between trials, so each one starts from whatever the last
  // killed child left.
  for (int trial = 0; trial < 20; ++trial) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // This loop has no end of its own: the child saves until it is killed.
      for (int n = 0;; ++n) {
        // The name and the money change together: 6 goes with "Parillinen" and 7 with "Pariton". A
        // save mixed from two rounds of different parity would show.
        state.authorName = n % 2 == 0 ? "Parillinen" : "Pariton";
        state.money = static_cast<float>(n);
        saveGame(state, dir.path(), 1, state.authorName);
      }
    }
    // The delay grows from 1000 to 15003 microseconds over the twenty trials, so the kills fall at
    // different moments of the saving.
    usleep(static_cast<useconds_t>(1000 + trial * 737));
    // SIGKILL cannot be caught, so the child has no chance to tidy up.
    kill(child, SIGKILL);
    // The child must be gone before the slot is read, or it could still be in the middle of a
    // save.
    waitpid(child, nullptr, 0);

    GameState loaded = startupState();
    ASSERT_FALSE(loadGame(loaded, dir.path(), 1)) << "trial " << trial;
    const bool even = static_cast<int>(loaded.money) % 2 == 0;
    // The old save needs a case of its own: its money is 1, which is odd, but its author is not
    // "Pariton". It can remain if no save was finished before the kill.
    const bool old = loaded.authorName == "Vanha" && loaded.money == 1;
    EXPECT_TRUE(old || loaded.authorName == (even ? "Parillinen" : "Pariton"))
        << "trial " << trial << ": " << loaded.authorName << " " << loaded.money;
    readSlotTitles(dir.path(), loaded);
    // Each save in this test uses its author's name as the title, so equal names mean that both
    // files come from one save.
    EXPECT_EQ(loaded.slotName1, loaded.authorName) << "trial " << trial << ": a pair";
  }
}
#endif

}  // namespace
}  // namespace tv
