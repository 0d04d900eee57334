#include "app/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;

struct Choice {
  DataDirSources sources;
  std::string dir;
};

TEST(DataDir, TheOptionThenTheVariableThenTheXdgDirectoryThenHome) {
  const std::vector<Choice> cases = {
      {{std::nullopt, "", "", "/home/p"}, "/home/p/.local/share/torvenkas"},
      {{std::nullopt, "", "/data", "/home/p"}, "/data/torvenkas"},
      {{std::nullopt, "", "/data/", "/home/p"}, "/data/torvenkas"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {{std::nullopt, "", "data", "/home/p"}, "/home/p/.local/share/torvenkas"},
      {{std::nullopt, "", "./data", "/home/p"}, "/home/p/.local/share/torvenkas"},
      {{std::nullopt, "/saves", "/data", "/home/p"}, "/saves"},
      {{std::nullopt, "rel", "", ""}, "rel"},
      {{".", "/saves", "/data", "/home/p"}, "."},
      {{"old/copy", "", "", ""}, "old/copy"},
      // An empty option or variable counts as not given.
      {{"", "", "/data", "/home/p"}, "/data/torvenkas"},
  };
  for (const Choice& c : cases) {
    const auto chosen = chooseDataDir(c.sources);
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(chosen)) << c.dir;
    EXPECT_EQ(std::get<std::filesystem::path>(chosen).lexically_normal(),
              std::filesystem::path(c.dir).lexically_normal());
  }
}

// A relative home would put the files wherever the game is started, as before there was a
// data directory: it counts as none.
TEST(DataDir, WithoutAHomeOnlyANamedDirectoryWill) {
  for (const char* home : {"", "home/p", "."}) {
    const auto chosen = chooseDataDir({std::nullopt, "", "relative", home});
    ASSERT_TRUE(std::holds_alternative<std::string>(chosen)) << home;
    EXPECT_NE(std::get<std::string>(chosen).find("--dir"), std::string::npos);
  }
}

mode_t modeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(DataDir, MakesTheDirectoryAndItsMissingParentsPrivate) {
  TempDir home;
  const auto dir = home.path() / ".local" / "share" / "torvenkas";
  EXPECT_EQ(prepareDataDir(dir), std::nullopt);
  const mode_t umaskNow = umask(0);
  umask(umaskNow);
  for (const auto& made : {home.path() / ".local", home.path() / ".local" / "share", dir}) {
    EXPECT_EQ(modeOf(made), 0700 & ~umaskNow) << made;
  }
  // A second start finds it there; an existing directory keeps its mode.
  chmod(dir.c_str(), 0750);
  EXPECT_EQ(prepareDataDir(dir), std::nullopt);
  EXPECT_EQ(modeOf(dir), 0750U);
  EXPECT_EQ(home.names(), (std::set<std::string>{".local"}));
}

TEST(DataDir, RefusesAPathThroughAFileOrAFileItself) {
  TempDir base;
  base.write("file", "x");
  for (const auto& dir : {base.path() / "file", base.path() / "file" / "sub"}) {
    const auto reason = prepareDataDir(dir);
    ASSERT_TRUE(reason.has_value()) << dir;
    EXPECT_EQ(*reason, std::generic_category().message(ENOTDIR));
  }
}

TEST(DataDir, RefusesADirectoryItCannotWriteIn) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes in any directory";
  TempDir base;
  const auto dir = base.path() / "locked";
  ASSERT_EQ(mkdir(dir.c_str(), 0500), 0);
  EXPECT_EQ(prepareDataDir(dir), std::generic_category().message(EACCES));
  EXPECT_TRUE(prepareDataDir(dir / "sub").has_value());
  chmod(dir.c_str(), 0700);
}

struct RecordCase {
  RecordChoice choice;
  std::optional<std::string> refusal;  // of the shared directory
  std::variant<RecordDir, std::string> chosen;
};

TEST(RecordDir, TheSharedRecordWhenThePlayerMayWriteItElseTheirOwn) {
  const std::filesystem::path files = "/home/p/.local/share/torvenkas";
  const std::filesystem::path shared = "/var/games/torvenkas";
  const RecordDir own{files, false};
  const RecordDir common{shared, true};
  const std::vector<RecordCase> cases = {
      {RecordChoice::Automatic, std::nullopt, common},
      {RecordChoice::Automatic, "Permission denied", own},
      {RecordChoice::Own, std::nullopt, own},
      {RecordChoice::Own, "Permission denied", own},
      {RecordChoice::Shared, std::nullopt, common},
      {RecordChoice::Shared, "Permission denied",
       "cannot keep the best player's record in '/var/games/torvenkas/listan.lst' "
       "(Permission denied); play with --record own"},
  };
  for (const RecordCase& c : cases) {
    const auto chosen = chooseRecordDir(c.choice, files, shared, c.refusal);
    ASSERT_EQ(chosen.index(), c.chosen.index()) << int(c.choice) << c.refusal.value_or("");
    if (const auto* dir = std::get_if<RecordDir>(&chosen)) {
      EXPECT_EQ(dir->dir, std::get<RecordDir>(c.chosen).dir);
      EXPECT_EQ(dir->shared, std::get<RecordDir>(c.chosen).shared);
    } else {
      EXPECT_EQ(std::get<std::string>(chosen), std::get<std::string>(c.chosen));
    }
  }
  EXPECT_EQ(describeRecordDir(common),
            "/var/games/torvenkas/listan.lst (shared by this machine's players)");
  EXPECT_EQ(describeRecordDir(own), "/home/p/.local/share/torvenkas/listan.lst (your own)");
}

// A missing directory is the usual case where the game is not installed system-wide; a
// directory with a record file, or one where the first record is still to be written, may
// be used, but not a record that is a link another player may have planted. Refusals for want of
// permission are in the shared record's test, as other users.
TEST(RecordDir, TheSharedRecordIsRefusedWhenMissingOrNotADirectoryOrALink) {
  TempDir base;
  base.write("file", "x");
  ASSERT_EQ(mkdir((base.path() / "shared").c_str(), 0775), 0);
  EXPECT_EQ(sharedRecordRefusal(base.path() / "missing"), std::generic_category().message(ENOENT));
  EXPECT_EQ(sharedRecordRefusal(base.path() / "file"), std::generic_category().message(ENOTDIR));
  EXPECT_EQ(sharedRecordRefusal(base.path() / "shared"), std::nullopt);
  base.write("shared/listan.lst", "");
  EXPECT_EQ(sharedRecordRefusal(base.path() / "shared"), std::nullopt);
  std::filesystem::remove(base.path() / "shared" / "listan.lst");
  std::filesystem::create_symlink(base.path() / "file", base.path() / "shared" / "listan.lst");
  EXPECT_EQ(sharedRecordRefusal(base.path() / "shared"), "not a regular file");
}

}  // namespace
}  // namespace tv
