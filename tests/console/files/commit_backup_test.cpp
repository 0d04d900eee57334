// Files that belong together are put in place as a set: a rename that fails puts back the
// ones already renamed, and what a commit killed half-way left (its backups of the old
// files) is put back or tidied away by the next transaction in the directory.

#include "console/files/commit_backup.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/files/directory_lock.h"
#include "console/files/text_file.h"
#include "console/platform/file_calls.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::optional<FileError> writeFile(FileTransaction& transaction, std::string_view name,
                                   std::string_view text) {
  TextFileWriter out = transaction.writer(name);
  out.writeLine({text});
  return out.commit();
}

TEST(BackupNames, AreHiddenBesideTheTargetAndSayTheirCommitAndItsCount) {
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(backupNameFor("save001.sav", 3, 2, false), ".save001.sav." + pid + ".3.2.bak");
  EXPECT_EQ(backupNameFor("save001.kts", 3, 2, true), ".save001.kts." + pid + ".3.2.absent");
  const auto parsed = parseBackupName(".save001.sav.4711.3.2.bak");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->target, "save001.sav");
  EXPECT_EQ(parsed->commit, "4711.3");
  EXPECT_EQ(parsed->count, 2u);
  EXPECT_FALSE(parsed->absent);
  EXPECT_TRUE(parseBackupName(".save001.kts.4711.3.2.absent")->absent);
  // The player's own files and the temporaries are never taken for backups.
  for (const char* other :
       {"save001.sav", "save001.sav.bak", ".save001.sav.bak", ".save001.sav.4711.3.tmp",
        ".save001.sav.4711.3.2.tmp", "..4711.3.2.bak", ".save001.sav.4711.3.0.bak",
        ".save001.sav.x.3.2.bak", ".save001.sav.4711.3.2.bak~", "save001.sav.4711.3.2.bak",
        "...4711.3.2.absent"}) {
    EXPECT_FALSE(parseBackupName(other)) << other;
  }
  // Nor the lock file a copy keeps on Windows while it writes, which is no temporary either.
  EXPECT_FALSE(parseBackupName(platform::kDirectoryLockFile));
  EXPECT_FALSE(isTemporaryNameOf(platform::kDirectoryLockFile, "torvenkas"));
}

class CommitOfTwoFiles : public ::testing::Test {
 protected:
  CommitOfTwoFiles() {
    dir.write("a.txt", "old a\r\n");
    dir.write("b.txt", "old b\r\n");
  }
  std::set<std::string> names() const { return dir.names(); }

  TempDir dir;
};

// The second target turned into a directory after both files were written: its rename
// fails for real, and the first target, renamed already, is put back.
TEST_F(CommitOfTwoFiles, ASecondRenameThatFailsPutsTheFirstBack) {
  for (const bool firstExisted : {true, false}) {
    if (!firstExisted) fs::remove(dir.path() / "a.txt");
    fs::remove_all(dir.path() / "b.txt");
    dir.write("b.txt", "old b\r\n");
    FileTransaction transaction(dir.path());
    ASSERT_FALSE(writeFile(transaction, "a.txt", "new a"));
    ASSERT_FALSE(writeFile(transaction, "b.txt", "new b"));
    fs::remove(dir.path() / "b.txt");
    fs::create_directory(dir.path() / "b.txt");
    dir.write("b.txt/inside", "keeps the directory from being replaced");
    EXPECT_TRUE(transaction.commit()) << firstExisted;
    EXPECT_EQ(dir.read("a.txt"), firstExisted ? "old a\r\n" : "<missing>") << firstExisted;
    EXPECT_EQ(names(), firstExisted ? (std::set<std::string>{"a.txt", "b.txt"})
                                    : std::set<std::string>{"b.txt"})
        << "no backup or temporary file left";
  }
}

struct Leftover {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::string a;                                           // a.txt afterwards
  std::string b;                                           // b.txt afterwards
  std::set<std::string> names;                             // everything afterwards
};

void PrintTo(const Leftover& leftover, std::ostream* out) { *out << leftover.what; }

class KilledCommit : public ::testing::TestWithParam<Leftover> {};

// What a commit killed at each point leaves, the targets already holding what they held
// then; the next transaction leaves the old pair or the new pair and no backups.
TEST_P(KilledCommit, IsPutBackOrTidiedAwayByTheNextTransaction) {
  const Leftover& leftover = GetParam();
  TempDir dir;
  for (const auto& [name, bytes] : leftover.files) dir.write(name, bytes);
  { FileTransaction next(dir.path()); }
  EXPECT_EQ(dir.read("a.txt"), leftover.a);
  EXPECT_EQ(dir.read("b.txt"), leftover.b);
  EXPECT_EQ(dir.names(), leftover.names);
}

const std::set<std::string> kPair{"a.txt", "b.txt"};

INSTANTIATE_TEST_SUITE_P(
    Cases, KilledCommit,
    ::testing::Values(
        Leftover{"between the renames: the old pair back",
                 {{"a.txt", "new a"},
                  {"b.txt", "old b"},
                  {".a.txt.99999.4.2.bak", "old a"},
                  {".b.txt.99999.4.2.bak", "old b"}},
                 "old a",
                 "old b",
                 kPair},
        Leftover{"after the renames, before any backup went: the old pair back",
                 {{"a.txt", "new a"},
                  {"b.txt", "new b"},
                  {".a.txt.99999.4.2.bak", "old a"},
                  {".b.txt.99999.4.2.bak", "old b"}},
                 "old a",
                 "old b",
                 kPair},
        Leftover{
            "a first save of the slot between the renames: the slot empty again",
            {{"a.txt", "new a"}, {".a.txt.99999.4.2.absent", ""}, {".b.txt.99999.4.2.absent", ""}},
            "<missing>",
            "<missing>",
            {}},
        Leftover{"while the backups went: the new pair stays",
                 {{"a.txt", "new a"}, {"b.txt", "new b"}, {".b.txt.99999.4.2.bak", "old b"}},
                 "new a",
                 "new b",
                 kPair},
        Leftover{"while the old files were kept: the old pair stays",
                 {{"a.txt", "old a"}, {"b.txt", "old b"}, {".a.txt.99999.4.2.bak", "old a"}},
                 "old a",
                 "old b",
                 kPair},
        Leftover{"other commits are settled each by itself; other files stay",
                 {{"a.txt", "new a"},
                  {"b.txt", "new b"},
                  {".a.txt.99999.4.2.bak", "old a"},
                  {".b.txt.99999.4.2.bak", "old b"},
                  {".b.txt.88888.1.2.bak", "older b"},
                  {"a.txt.bak", "the player's"},
                  {".notes.99999.4.tmp", "another program's"}},
                 "old a",
                 "old b",
                 {"a.txt", "b.txt", "a.txt.bak", ".notes.99999.4.tmp"}}));

// Killed while putting back a pair: the next transaction puts it back again, whole.
TEST(KilledCommit, HalfPutBackIsPutBackWhole) {
  TempDir dir;
  dir.write("a.txt", "new a");
  dir.write("b.txt", "new b");
  dir.write(".a.txt.99999.4.2.bak", "old a");
  dir.write(".b.txt.99999.4.2.bak", "old b");
  dir.write("a.txt", dir.read(".a.txt.99999.4.2.bak"));  // put back as a copy
  settleKilledCommits(dir.path());
  EXPECT_EQ(dir.read("a.txt"), "old a");
  EXPECT_EQ(dir.read("b.txt"), "old b");
  EXPECT_EQ(dir.names(), kPair);
}

// A target that cannot be put back now (a directory in its place) keeps the backups until
// it can: the pair is never let go half put back.
TEST(KilledCommit, ThatCannotBePutBackNowIsKeptForTheNextTry) {
  TempDir dir;
  fs::create_directory(dir.path() / "a.txt");
  dir.write("a.txt/inside", "in the way");
  dir.write("b.txt", "new b");
  dir.write(".a.txt.99999.4.2.bak", "old a");
  dir.write(".b.txt.99999.4.2.bak", "old b");
  settleKilledCommits(dir.path());
  EXPECT_TRUE(dir.names().contains(".a.txt.99999.4.2.bak"));
  EXPECT_TRUE(dir.names().contains(".b.txt.99999.4.2.bak"));
  fs::remove_all(dir.path() / "a.txt");
  settleKilledCommits(dir.path());
  EXPECT_EQ(dir.read("a.txt"), "old a");
  EXPECT_EQ(dir.read("b.txt"), "old b");
  EXPECT_EQ(dir.names(), kPair);
}

// In a directory others may write in too (one with the sticky bit, such as /tmp), a file
// of someone else's at a backup's name is no backup of the player's: nothing is put back or
// removed for it.
#ifndef _WIN32  // POSIX-only: another user's file needs uids (every file is the player's on
                // Windows)
TEST(KilledCommit, AnotherUsersFileAtABackupsNameIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's file";
  TempDir dir;
  dir.write("a.txt", "the player's");
  dir.write(".a.txt.99999.4.1.absent", "");
  dir.write(".b.txt.99999.5.1.bak", "someone else's");
  for (const char* planted : {".a.txt.99999.4.1.absent", ".b.txt.99999.5.1.bak"}) {
    ASSERT_EQ(::chown((dir.path() / planted).c_str(), 65534, 65534), 0);
  }
  settleKilledCommits(dir.path());
  EXPECT_EQ(dir.read("a.txt"), "the player's");
  EXPECT_EQ(dir.read("b.txt"), "<missing>");
  EXPECT_EQ(dir.names().size(), 3u);
}
#endif

}  // namespace
}  // namespace tv
