// The best player's record that the players of one machine share: a directory of the games
// group, group-writable and setgid, the file 0664, as the package makes them. Players of
// other users write it in turns under the directory's lock, each read again under the lock,
// so the better record stands; a player outside the group may not write it. Run as root,
// which can play as other users (skipped otherwise).

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/data_dir.h"
#include "career/best_player_record.h"
#include "console/files/text_file.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;

// Test users and the group standing for games; no entries in the password database needed.
constexpr gid_t kGames = 4200;
constexpr uid_t kAlice = 4201;
constexpr uid_t kBob = 4202;
constexpr uid_t kCarol = 4203;  // not in the group

constexpr int kRefused = 3;

// A child process as `uid` (its own group, and games when `inGames`) that runs `work`; its
// pid. The parent's test goes on meanwhile.
pid_t startAs(uid_t uid, bool inGames, const std::function<int()>& work) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const std::vector<gid_t> groups = inGames ? std::vector<gid_t>{kGames} : std::vector<gid_t>{};
  if (setgroups(groups.size(), groups.data()) != 0 || setgid(uid) != 0 || setuid(uid) != 0) {
    _exit(100);
  }
  _exit(work());
}

int exitStatusOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int runAs(uid_t uid, bool inGames, const std::function<int()>& work) {
  return exitStatusOf(startAs(uid, inGames, work));
}

BestPlayerRecord recordOf(float money, const std::string& name) {
  BestPlayerRecord record = defaultBestPlayerRecord();
  record.money = money;
  record.playerName = name;
  return record;
}

// Writes the record as the game does: 0 when written or left standing, else kRefused plus
// the error.
int writeRecord(const std::filesystem::path& dir, float money, const std::string& name) {
  const auto error = writeBestPlayerRecord(recordOf(money, name), dir);
  return error ? kRefused + static_cast<int>(*error) : 0;
}

std::string holderOf(const std::filesystem::path& dir) {
  const RecordRead read = readBestPlayerRecord(dir);
  return read.status == RecordRead::Status::Read ? read.record.playerName : "<unreadable>";
}

class SharedRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can play as other users";
    // The test's directory is private to root; the players must reach the shared one.
    ASSERT_EQ(chmod(base.path().c_str(), 0755), 0);
  }

  // The shared directory and its record as the package's postinst makes them.
  std::filesystem::path makeShared(mode_t mode) const {
    std::filesystem::path dir = base.path() / "games";
    EXPECT_EQ(mkdir(dir.c_str(), 0700), 0);
    EXPECT_EQ(chown(dir.c_str(), 0, kGames), 0);
    EXPECT_EQ(chmod(dir.c_str(), mode), 0);
    EXPECT_EQ(writeBestPlayerRecord(defaultBestPlayerRecord(), dir), std::nullopt);
    const std::filesystem::path file = dir / std::string(kBestPlayerFile);
    EXPECT_EQ(chown(file.c_str(), 0, kGames), 0);
    EXPECT_EQ(chmod(file.c_str(), 0664), 0);
    return dir;
  }

  TempDir base;
};

struct Ownership {
  gid_t gid;
  mode_t mode;
};

Ownership ownershipOf(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(stat(file.c_str(), &status), 0);
  return {status.st_gid, status.st_mode & 07777};
}

std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Each finished record replaces the last by rename. That needs a directory without the
// sticky bit: in a sticky one only the file's owner may replace it, so every player's record
// is refused (the one the package made stays whole), which is why the package never sets it.
TEST_F(SharedRecord, PlayersOfTheGroupTakeTurnsAndTheBetterRecordStands) {
  constexpr int kDenied = kRefused + static_cast<int>(FileError::PermissionDenied);
  struct Case {
    mode_t mode;
    int written;      // each player's exit status
    int lessWritten;  // Alice's again, with less money than Bob
    std::string holderAfterAlice;
    std::string holderAfterBob;
  };
  const std::string nobody = defaultBestPlayerRecord().playerName;
  const Case cases[] = {
      {02775, 0, 0, "Alice", "Bob"},
      {03775, kDenied, kDenied, nobody, nobody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::filesystem::path dir = makeShared(c.mode);
    EXPECT_EQ(runAs(kAlice, true, [&] { return writeRecord(dir, 100, "Alice"); }), c.written);
    EXPECT_EQ(holderOf(dir), c.holderAfterAlice);
    EXPECT_EQ(runAs(kBob, true, [&] { return writeRecord(dir, 200, "Bob"); }), c.written);
    EXPECT_EQ(holderOf(dir), c.holderAfterBob);
    // Less money than Bob's leaves his record standing, written by no one (in the sticky
    // directory it would take the package's, and is refused as before).
    EXPECT_EQ(runAs(kAlice, true, [&] { return writeRecord(dir, 150, "Alice"); }), c.lessWritten);
    EXPECT_EQ(holderOf(dir), c.holderAfterBob);
    // The group and the mode stay, so the next player of the group may write it too; no
    // temporary file is left behind.
    const Ownership ownership = ownershipOf(dir / std::string(kBestPlayerFile));
    EXPECT_EQ(ownership.gid, kGames);
    EXPECT_EQ(ownership.mode, 0664U);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{std::string(kBestPlayerFile)});
    std::filesystem::remove_all(dir);
  }
}

TEST_F(SharedRecord, APlayerOutsideTheGroupMayNotWriteIt) {
  const std::filesystem::path dir = makeShared(02775);
  EXPECT_EQ(runAs(kAlice, true, [&] { return sharedRecordRefusal(dir) ? 1 : 0; }), 0);
  EXPECT_EQ(runAs(kCarol, false,
                  [&] {
                    const auto refusal = sharedRecordRefusal(dir);
                    return refusal == std::generic_category().message(EACCES) ? 0 : 1;
                  }),
            0);
  EXPECT_EQ(runAs(kCarol, false, [&] { return writeRecord(dir, 900, "Carol"); }),
            kRefused + static_cast<int>(FileError::PermissionDenied));
  EXPECT_EQ(holderOf(dir), defaultBestPlayerRecord().playerName);
}

// Alice's record is written and held back for its rename, under the lock, when Bob finishes
// a better game: Bob's write waits for the lock, reads Alice's record under it, and replaces
// it. Without the lock Bob's record would go first and Alice's rename would bury it.
TEST_F(SharedRecord, AWriteWaitsForTheOtherPlayersTransaction) {
  const std::filesystem::path dir = makeShared(02775);
  int held[2];
  int go[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t alice = startAs(kAlice, true, [&] {
    FileTransaction transaction(dir);
    if (transaction.error()) return 1;
    TextFileWriter out = transaction.writer(kBestPlayerFile);
    out.writeLine({250.0F});
    for (const char* text : {"Alice", "A", "A", "A", "A"}) out.writeLine({text});
    if (out.commit()) return 2;
    char byte = 'h';
    if (write(held[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) return 3;
    return transaction.commit() ? 4 : 0;
  });
  char byte = 0;
  ASSERT_EQ(read(held[0], &byte, 1), 1);
  EXPECT_EQ(holderOf(dir), defaultBestPlayerRecord().playerName) << "held back until its commit";
  const pid_t bob = startAs(kBob, true, [&] { return writeRecord(dir, 300, "Bob"); });
  usleep(200'000);  // time for Bob to reach the lock; what follows holds however long it takes
  int status = 0;
  EXPECT_EQ(waitpid(bob, &status, WNOHANG), 0) << "Bob's write did not wait for the lock";
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  EXPECT_EQ(exitStatusOf(alice), 0);
  EXPECT_EQ(exitStatusOf(bob), 0);
  EXPECT_EQ(holderOf(dir), "Bob");
  for (const int fd : {held[0], held[1], go[0], go[1]}) close(fd);
}

}  // namespace
}  // namespace tv
