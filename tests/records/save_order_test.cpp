// A save writes two files, the save and its title. Whatever stops it (a failure, a kill at
// any step, another copy of the game saving the same slot at the same moment), the slot
// afterwards holds one whole save under its own title: the old pair or the new one. The one
// exception left is a kill between the two renames, which leaves the new save under the old
// title.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "records/save_slots.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace tv {
namespace {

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

int stepsOfASave() {
  TempDir dir;
  GameState state = gameOf("Laskija", 1);
  int steps = 0;
  const WriteFault count = [&steps](WriteStep) -> std::optional<FileError> {
    ++steps;
    return std::nullopt;
  };
  EXPECT_FALSE(saveGame(state, dir.path(), 1, "Laskija", count));
  return steps;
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
  const int steps = stepsOfASave();
  const std::set<std::string> slotFiles{"save001.kts", "save001.sav"};
};

TEST_F(SaveOrder, BothFilesAreWrittenBeforeEitherIsRenamedTheSaveFirst) {
  std::vector<WriteStep> order;
  const WriteFault note = [&order](WriteStep step) -> std::optional<FileError> {
    order.push_back(step);
    return std::nullopt;
  };
  ASSERT_FALSE(saveGame(state, dir.path(), 1, "Uusi", note));
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::count(order.begin(), order.end(), WriteStep::Rename), 2);
  EXPECT_EQ(order[order.size() - 1], WriteStep::Rename);
  EXPECT_EQ(order[order.size() - 2], WriteStep::Rename);
  EXPECT_EQ(order[order.size() - 3], WriteStep::Flush) << "the title file is on the disk";
}

TEST_F(SaveOrder, AFailureAtAnyStepBeforeTheRenamesChangesNothingAndSaysWhy) {
  for (int n = 0; n < steps - 1; ++n) {
    putOldBack();
    state.slotName1 = "Vanha";
    std::vector<WriteStep> passed;
    EXPECT_EQ(saveGame(state, dir.path(), 1, "Uusi", stopAt(n, passed, FileError::DiskFull)),
              FileError::DiskFull)
        << n;
    EXPECT_EQ(slotOne(dir), oldSlot) << "step " << n;
    EXPECT_EQ(dir.names(), slotFiles) << "step " << n;
    EXPECT_EQ(state.slotName1, "Vanha") << "step " << n;
  }
}

TEST_F(SaveOrder, AKillAtAnyStepLeavesAPairOrTheNewSaveUnderTheOldTitleBetweenTheRenames) {
  for (int n = 0; n <= steps; ++n) {  // n == steps: not killed at all
    putOldBack();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<WriteStep> passed;
      _exit(saveGame(state, dir.path(), 1, "Uusi", stopAt(n, passed, std::nullopt)) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << n;

    const Slot expected = n < steps - 1 ? oldSlot : n == steps - 1 ? windowSlot : newSlot;
    EXPECT_EQ(slotOne(dir), expected) << "step " << n;
    GameState loaded = startupState();
    EXPECT_FALSE(loadGame(loaded, dir.path(), 1)) << "step " << n;

    // The next save removes what the killed one left.
    GameState again = gameOf("Uusi", 2);
    EXPECT_FALSE(saveGame(again, dir.path(), 1, "Uusi"));
    EXPECT_EQ(slotOne(dir), newSlot);
    EXPECT_EQ(dir.names(), slotFiles) << "step " << n;
  }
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

// A copy of the game stuck in its save: after waiting its few seconds, this one gives up.
TEST_F(SaveOrder, ACopyThatCannotHaveTheLockSavesNothingAndSaysSo) {
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  state.slotName1 = "Vanha";
  EXPECT_EQ(saveGame(state, dir.path(), 1, "Uusi"), FileError::Busy);
  ::close(fd);
  EXPECT_EQ(slotOne(dir), oldSlot);
  EXPECT_EQ(state.slotName1, "Vanha");
  EXPECT_EQ(dir.names(), slotFiles);
}

}  // namespace
}  // namespace tv
