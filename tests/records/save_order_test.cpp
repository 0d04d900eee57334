// A save writes two files, the save and its title. Whatever stops it (a failure, a kill at
// any step, another copy of the game saving the same slot at the same moment), the slot
// afterwards holds one whole save under its own title: the old pair or the new one. A kill
// between the two renames leaves the new save under the old title for a moment, with the
// old save kept aside: the next read of the slot puts the old pair back.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/files/directory_lock.h"
#include "records/save_slots.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace tv {
namespace {

using testing::faultyFiles;
using testing::stopAt;
using testing::TempDir;

// A game told apart by its author's name, saved under that name as its title.
GameState gameOf(const std::string& author, float money) {
  GameState state = startupState();
  resetForNewGame(state);
  state.authorName = author;
  state.money = money;
  return state;
}

struct Slot {
  std::string save;
  std::string title;
  bool operator==(const Slot&) const = default;
};

Slot slotOne(const TempDir& dir) { return {dir.read("save001.sav"), dir.read("save001.kts")}; }

// The files a save of the game leaves, as written in a directory of their own.
Slot savedBy(GameState state) {
  TempDir dir;
  EXPECT_FALSE(saveGame(state, dir.path(), 1, state.authorName));
  return slotOne(dir);
}

// The steps of a save over an existing one, in their order.
std::vector<WriteStep> stepsOfASave() {
  TempDir dir;
  GameState state = gameOf("Laskija", 1);
  EXPECT_FALSE(saveGame(state, dir.path(), 1, "Laskija"));
  std::vector<WriteStep> steps;
  const WriteFault note = [&steps](WriteStep step, std::string_view) -> std::optional<FileError> {
    steps.push_back(step);
    return std::nullopt;
  };
  EXPECT_FALSE(saveGame(state, faultyFiles(dir.path(), note), 1, "Laskija"));
  return steps;
}

// The slot as the game sees it next: its title and the author of its save (each game here
// is saved under its author's name).
[[maybe_unused]] Slot readBack(const TempDir& dir) {
  GameState loaded = startupState();
  readSlotTitles(dir.path(), loaded);
  EXPECT_FALSE(loadGame(loaded, dir.path(), 1));
  return {loaded.authorName, loaded.slotName1};
}

[[maybe_unused]] bool anyBackupIn(const TempDir& dir) {
  for (const std::string& name : dir.names()) {
    if (parseBackupName(name)) return true;
  }
  return false;
}

class SaveOrder : public ::testing::Test {
 protected:
  SaveOrder() {
    GameState old = gameOf("Vanha", 1);
    EXPECT_FALSE(saveGame(old, dir.path(), 1, "Vanha"));
  }
  void putOldBack() const {
    dir.write("save001.sav", oldSlot.save);
    dir.write("save001.kts", oldSlot.title);
  }

  TempDir dir;
  GameState state = gameOf("Uusi", 2);
  const Slot oldSlot = savedBy(gameOf("Vanha", 1));
  const Slot newSlot = savedBy(gameOf("Uusi", 2));
  const Slot windowSlot{newSlot.save, oldSlot.title};  // the new save, the old title
  const std::vector<WriteStep> steps = stepsOfASave();
  const std::set<std::string> slotFiles{"save001.kts", "save001.sav"};
};

TEST_F(SaveOrder, BothFilesAreWrittenAndTheOldPairKeptBeforeEitherIsRenamedTheSaveFirst) {
  ASSERT_GE(steps.size(), 7u);
  const std::vector<WriteStep> last(steps.end() - 7, steps.end());
  EXPECT_EQ(last, (std::vector<WriteStep>{WriteStep::Flush, WriteStep::Keep, WriteStep::Keep,
                                          WriteStep::Rename, WriteStep::Rename, WriteStep::Release,
                                          WriteStep::Release}))
      << "the title file on the disk, both old files kept, both renamed, then both let go";
}

// Every step can fail but the letting go of the old files, when the new pair is in place
// already: a failed rename of the title puts the old save back.
TEST_F(SaveOrder, AFailureAtAnyStepChangesNothingAndSaysWhy) {
  for (std::size_t n = 0; n < steps.size(); ++n) {
    putOldBack();
    state.slotName1 = "Vanha";
    std::vector<WriteStep> passed;
    const auto error = saveGame(
        state, faultyFiles(dir.path(), stopAt(static_cast<int>(n), passed, FileError::DiskFull)), 1,
        "Uusi");
    if (steps[n] == WriteStep::Release) {
      EXPECT_FALSE(error) << "step " << n;
      EXPECT_EQ(slotOne(dir), newSlot) << "step " << n;
      EXPECT_EQ(state.slotName1, "Uusi") << "step " << n;
    } else {
      EXPECT_EQ(error, FileError::DiskFull) << "step " << n;
      EXPECT_EQ(slotOne(dir), oldSlot) << "step " << n;
      EXPECT_EQ(state.slotName1, "Vanha") << "step " << n;
    }
    EXPECT_EQ(dir.names(), slotFiles) << "step " << n;
  }
}

// POSIX-only, the three tests below: kills and copies are forked children (no fork on
// Windows; the lock between two processes is tested in file_faults_test).
#ifndef _WIN32
// A kill at any step: until the first old file is let go, the next read finds the old pair
// (put back from what was kept when the kill came between the renames); after, the new pair.
TEST_F(SaveOrder, AKillAtAnyStepLeavesTheOldPairOrTheNewPairForTheNextRead) {
  const std::size_t firstRelease = steps.size() - 2;
  const std::size_t secondRename = steps.size() - 3;
  for (std::size_t n = 0; n <= steps.size(); ++n) {  // n == steps.size(): not killed at all
    putOldBack();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<WriteStep> passed;
      _exit(saveGame(state,
                     faultyFiles(dir.path(), stopAt(static_cast<int>(n), passed, std::nullopt)), 1,
                     "Uusi")
                ? 1
                : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << n;

    if (n == secondRename) {
      EXPECT_EQ(slotOne(dir), windowSlot) << "before the next read";
    }
    const bool old = n <= firstRelease;
    EXPECT_EQ(readBack(dir), old ? (Slot{"Vanha", "Vanha"}) : (Slot{"Uusi", "Uusi"}))
        << "step " << n;
    EXPECT_EQ(slotOne(dir), old ? oldSlot : newSlot) << "step " << n;
    EXPECT_FALSE(anyBackupIn(dir)) << "step " << n;

    // The next save removes what the killed one left.
    GameState again = gameOf("Uusi", 2);
    EXPECT_FALSE(saveGame(again, dir.path(), 1, "Uusi"));
    EXPECT_EQ(slotOne(dir), newSlot);
    EXPECT_EQ(dir.names(), slotFiles) << "step " << n;
  }
}

// A save killed between the renames, then saved again at once (no read in between): the
// next save puts the old pair back before it writes, so its own backups are of a whole pair.
TEST_F(SaveOrder, ASaveAfterAKillBetweenTheRenamesStartsFromTheOldPair) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<WriteStep> passed;
    saveGame(
        state,
        faultyFiles(dir.path(), stopAt(static_cast<int>(steps.size() - 3), passed, std::nullopt)),
        1, "Uusi");
    _exit(1);
  }
  waitpid(child, nullptr, 0);
  ASSERT_EQ(slotOne(dir), windowSlot);
  GameState third = gameOf("Kolmas", 3);
  std::vector<WriteStep> passed;
  EXPECT_EQ(saveGame(third,
                     faultyFiles(dir.path(), stopAt(static_cast<int>(steps.size() - 3), passed,
                                                    FileError::DiskFull)),
                     1, "Kolmas"),
            FileError::DiskFull);
  EXPECT_EQ(slotOne(dir), oldSlot);
  EXPECT_EQ(dir.names(), slotFiles);
}

// Two copies of the game saving the same slot, over and over. After each of its saves a
// copy looks at the slot under the lock, when neither can be saving: the title must be the
// one its save was saved under.
TEST_F(SaveOrder, TwoCopiesSavingTheSameSlotAlwaysLeaveOneSaveWithItsOwnTitle) {
  constexpr int kSaves = 100;
  std::vector<pid_t> copies;
  for (int copy = 0; copy < 2; ++copy) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int round = 0; round < kSaves; ++round) {
        const std::string name = (copy == 0 ? "Aapo " : "Eemeli ") + std::to_string(round);
        GameState game = gameOf(name, static_cast<float>(copy * 1000 + round));
        if (saveGame(game, dir.path(), 1, name)) _exit(2);
        FileTransaction look(dir.path());
        GameState loaded = startupState();
        if (look.error() || loadGame(loaded, dir.path(), 1)) _exit(3);
        readSlotTitles(dir.path(), loaded);
        if (loaded.slotName1 != loaded.authorName) _exit(4);
      }
      _exit(0);
    }
    copies.push_back(child);
  }
  for (const pid_t child : copies) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(dir.names(), slotFiles);
}
#endif

// A copy of the game stuck in its save (its lock, by an open of the directory of its own):
// after waiting its few seconds, this one gives up.
TEST_F(SaveOrder, ACopyThatCannotHaveTheLockSavesNothingAndSaysSo) {
  std::optional<DirectoryLock> other(std::in_place, dir.path(), std::chrono::milliseconds(0));
  ASSERT_TRUE(other->held());
  state.slotName1 = "Vanha";
  EXPECT_EQ(saveGame(state, dir.path(), 1, "Uusi"), FileError::Busy);
  other.reset();
  EXPECT_EQ(slotOne(dir), oldSlot);
  EXPECT_EQ(state.slotName1, "Vanha");
  EXPECT_EQ(dir.names(), slotFiles);
}

}  // namespace
}  // namespace tv
