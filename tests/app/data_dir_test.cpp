#include "app/data_dir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "console/files/text_file.h"
#include "console/platform/text_paths.h"
#include "console/platform/user_directories.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;

// Absolute paths as this system writes them.
#ifdef _WIN32
constexpr const char* kDataHome = "C:\\Users\\p\\AppData\\Roaming";
constexpr const char* kFiles = "C:\\Users\\p\\AppData\\Roaming\\torvenkas";
constexpr const char* kSaves = "D:\\saves";
constexpr const char* kShared = "C:\\Games\\torvenkas";
#else
constexpr const char* kDataHome = "/home/p/.local/share";
constexpr const char* kFiles = "/home/p/.local/share/torvenkas";
constexpr const char* kSaves = "/saves";
constexpr const char* kShared = "/var/games/torvenkas";
#endif

// An environment variable set (or unset, with nothing) for one test, put back after it. The
// value is UTF-8, set as the system keeps it (UTF-16 on Windows).
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const std::optional<std::string>& value)
      : name_(name), before_(platform::environmentValue(name)) {
    set(value);
  }
  ~EnvironmentVariable() { set(before_); }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  void set(const std::optional<std::string>& value) const {
#ifdef _WIN32
    const std::wstring name = platform::pathFromUtf8(name_).native();
    _wputenv_s(name.c_str(), value ? platform::pathFromUtf8(*value).c_str() : L"");
#else
    if (value) {
      setenv(name_.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
#endif
  }
  std::string name_;
  std::optional<std::string> before_;
};

struct Choice {
  DataDirSources sources;
  std::filesystem::path dir;
};

TEST(DataDir, TheOptionThenTheVariableThenTheSystemsDataHome) {
  const std::filesystem::path home(kDataHome);
  const std::vector<Choice> cases = {
      {{std::nullopt, "", kDataHome}, home / "torvenkas"},
      {{std::nullopt, kSaves, kDataHome}, kSaves},
      {{std::nullopt, "rel", ""}, "rel"},
      {{".", kSaves, kDataHome}, "."},
      {{"old/copy", "", ""}, "old/copy"},
      // An empty option or variable counts as not given.
      {{"", "", kDataHome}, home / "torvenkas"},
  };
  for (const Choice& c : cases) {
    const auto chosen = chooseDataDir(c.sources);
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(chosen)) << c.dir;
    EXPECT_EQ(std::get<std::filesystem::path>(chosen).lexically_normal(), c.dir.lexically_normal());
  }
}

// A relative home would put the files wherever the game is started, as before there was a
// data directory: it counts as none.
TEST(DataDir, WithoutAHomeOnlyANamedDirectoryWill) {
  for (const char* home : {"", "home/p", "."}) {
    const auto chosen = chooseDataDir({std::nullopt, "", home});
    ASSERT_TRUE(std::holds_alternative<std::string>(chosen)) << home;
    EXPECT_NE(std::get<std::string>(chosen).find("--dir"), std::string::npos);
  }
}

#ifndef _WIN32
struct DataHomeCase {
  std::optional<std::string> xdgDataHome;
  std::string home;
  std::string dataHome;
};

TEST(DataHome, OnPosixTheXdgDirectoryThenHome) {
  const std::vector<DataHomeCase> cases = {
      {std::nullopt, "/home/p", "/home/p/.local/share"},
      {"", "/home/p", "/home/p/.local/share"},
      {"/data", "/home/p", "/data"},
      {"/data/", "/home/p", "/data/"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {"data", "/home/p", "/home/p/.local/share"},
      {"./data", "/home/p", "/home/p/.local/share"},
  };
  for (const DataHomeCase& c : cases) {
    const EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    const EnvironmentVariable home("HOME", c.home);
    EXPECT_EQ(platform::userDataHome(), c.dataHome) << c.xdgDataHome.value_or("(unset)");
  }
  // A relative HOME names no one place: the user database's home is taken instead.
  const EnvironmentVariable xdg("XDG_DATA_HOME", std::nullopt);
  const EnvironmentVariable home("HOME", "home/p");
  const std::string fromDatabase = platform::userDataHome();
  EXPECT_TRUE(fromDatabase.empty() || fromDatabase.front() == '/') << fromDatabase;
}

mode_t modeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}
#endif

TEST(DataDir, MakesTheDirectoryAndItsMissingParentsPrivate) {
  TempDir home;
  const auto dir = home.path() / ".local" / "share" / "torvenkas";
  EXPECT_EQ(prepareDataDir(dir), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
#ifndef _WIN32  // Windows has no modes: a new directory has its parent's rights
  const mode_t umaskNow = umask(0);
  umask(umaskNow);
  for (const auto& made : {home.path() / ".local", home.path() / ".local" / "share", dir}) {
    EXPECT_EQ(modeOf(made), 0700 & ~umaskNow) << made;
  }
  // A second start finds it there; an existing directory keeps its mode.
  chmod(dir.c_str(), 0750);
  EXPECT_EQ(prepareDataDir(dir), std::nullopt);
  EXPECT_EQ(modeOf(dir), 0750U);
#else
  EXPECT_EQ(prepareDataDir(dir), std::nullopt);
#endif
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

#ifndef _WIN32  // POSIX-only: a mode that forbids writing (Windows' rights are ACLs)
TEST(DataDir, RefusesADirectoryItCannotWriteIn) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes in any directory";
  TempDir base;
  const auto dir = base.path() / "locked";
  ASSERT_EQ(mkdir(dir.c_str(), 0500), 0);
  EXPECT_EQ(prepareDataDir(dir), std::generic_category().message(EACCES));
  EXPECT_TRUE(prepareDataDir(dir / "sub").has_value());
  chmod(dir.c_str(), 0700);
}
#endif

#ifdef _WIN32
const std::string kUserName = "K\xc3\xa4ytt\xc3\xa4j\xc3\xa4";  // Käyttäjä, as UTF-8
const std::wstring kWideUserName = L"K\u00e4ytt\u00e4j\u00e4";

// The environment is read as UTF-16 and the paths built from it, so a profile of a name
// beyond ASCII (and beyond the ANSI code page) is the directory it names.
TEST(DataDir, OnWindowsInAppDataWhateverTheUsersName) {
  const std::string profile = "C:\\Users\\" + kUserName;
  {
    const EnvironmentVariable appData("APPDATA", profile + "\\AppData\\Roaming");
    EXPECT_EQ(platform::userDataHome(), profile + "\\AppData\\Roaming");
    const auto chosen = chooseDataDir(dataDirSourcesFromEnvironment(std::nullopt));
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(chosen));
    EXPECT_EQ(std::get<std::filesystem::path>(chosen).native(),
              L"C:\\Users\\" + kWideUserName + L"\\AppData\\Roaming\\torvenkas");
    // --help names it as written.
    EXPECT_NE(usageText(platform::utf8Of(std::get<std::filesystem::path>(chosen)))
                  .find("\nFiles: " + profile + "\\AppData\\Roaming\\torvenkas\n"),
              std::string::npos);
  }
  {
    const EnvironmentVariable appData("APPDATA", std::nullopt);
    const EnvironmentVariable userProfile("USERPROFILE", profile);
    EXPECT_EQ(platform::userDataHome(), profile + "\\AppData\\Roaming");
  }
  {
    const EnvironmentVariable appData("APPDATA", "relative");
    const EnvironmentVariable userProfile("USERPROFILE", std::nullopt);
    EXPECT_EQ(platform::userDataHome(), "");
  }
  // --dir and TORVENKAS_DIR come as UTF-8 too.
  const auto named = chooseDataDir({"D:\\" + kUserName, "", ""});
  EXPECT_EQ(std::get<std::filesystem::path>(named).native(), L"D:\\" + kWideUserName);
  const EnvironmentVariable variable("TORVENKAS_DIR", "D:\\Pelit\\" + kUserName);
  const auto fromVariable = chooseDataDir(dataDirSourcesFromEnvironment(std::nullopt));
  EXPECT_EQ(std::get<std::filesystem::path>(fromVariable).native(), L"D:\\Pelit\\" + kWideUserName);
}

// Made at the first start with its parents, and the game's files written and read there.
TEST(DataDir, OnWindowsADirectoryOfANameBeyondAsciiIsMadeAndKeepsTheFiles) {
  TempDir base;
  const std::filesystem::path dir =
      platform::pathFromUtf8(platform::utf8Of(base.path()) + "\\" + kUserName + "\\torvenkas");
  EXPECT_EQ(prepareDataDir(dir), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(base.path() / (kWideUserName + L"\\torvenkas")));
  TextFileWriter out(dir, "listan.lst");
  out.writeLine({"Aapo"});
  ASSERT_FALSE(out.commit());
  TextFileReader in(dir, "listan.lst");
  EXPECT_EQ(in.readText(), "Aapo");
  EXPECT_FALSE(in.error());
  EXPECT_EQ(describeRecordDir({dir, false}), platform::utf8Of(base.path()) + "\\" + kUserName +
                                                 "\\torvenkas\\listan.lst (your own)");
  EXPECT_EQ(dataDirRefusal(dir, "x"),
            "cannot keep the game's files in '" + platform::utf8Of(base.path()) + "\\" + kUserName +
                "\\torvenkas' (x); name another directory with --dir DIR");
}

// Windows has no machine-wide games directory: the player's own record, unless one is named.
TEST(RecordDir, OnWindowsTheOwnUnlessASharedOneIsNamed) {
  {
    const EnvironmentVariable shared("TORVENKAS_SHARED_DIR", std::nullopt);
    const std::filesystem::path none = sharedRecordDirFromEnvironment();
    EXPECT_TRUE(none.empty());
    const auto refusal = sharedRecordRefusal(none);
    ASSERT_TRUE(refusal.has_value());
    const auto chosen = chooseRecordDir(RecordChoice::Automatic, kDataHome, none, refusal);
    ASSERT_TRUE(std::holds_alternative<RecordDir>(chosen));
    EXPECT_FALSE(std::get<RecordDir>(chosen).shared);
  }
  TempDir base;
  const EnvironmentVariable shared("TORVENKAS_SHARED_DIR", platform::utf8Of(base.path()));
  EXPECT_EQ(sharedRecordDirFromEnvironment(), base.path());
  EXPECT_EQ(sharedRecordRefusal(base.path()), std::nullopt);
}
#endif

struct RecordCase {
  RecordChoice choice;
  std::optional<std::string> refusal;  // of the shared directory
  std::variant<RecordDir, std::string> chosen;
};

const std::string kSeparator(1, static_cast<char>(std::filesystem::path::preferred_separator));

TEST(RecordDir, TheSharedRecordWhenThePlayerMayWriteItElseTheirOwn) {
  const RecordDir own{kFiles, false};
  const RecordDir common{kShared, true};
  const std::vector<RecordCase> cases = {
      {RecordChoice::Automatic, std::nullopt, common},
      {RecordChoice::Automatic, "Permission denied", own},
      {RecordChoice::Own, std::nullopt, own},
      {RecordChoice::Own, "Permission denied", own},
      {RecordChoice::Shared, std::nullopt, common},
      {RecordChoice::Shared, "Permission denied",
       "cannot keep the best player's record in '" + std::string(kShared) + kSeparator +
           "listan.lst' (Permission denied); play with --record own"},
  };
  for (const RecordCase& c : cases) {
    const auto chosen = chooseRecordDir(c.choice, kFiles, kShared, c.refusal);
    ASSERT_EQ(chosen.index(), c.chosen.index()) << int(c.choice) << c.refusal.value_or("");
    if (const auto* dir = std::get_if<RecordDir>(&chosen)) {
      EXPECT_EQ(dir->dir, std::get<RecordDir>(c.chosen).dir);
      EXPECT_EQ(dir->shared, std::get<RecordDir>(c.chosen).shared);
    } else {
      EXPECT_EQ(std::get<std::string>(chosen), std::get<std::string>(c.chosen));
    }
  }
  EXPECT_EQ(describeRecordDir(common),
            std::string(kShared) + kSeparator + "listan.lst (shared by this machine's players)");
  EXPECT_EQ(describeRecordDir(own), std::string(kFiles) + kSeparator + "listan.lst (your own)");
}

// A missing directory is the usual case where the game is not installed system-wide; a
// directory with a record file, or one where the first record is still to be written, may
// be used, but not a record that is a link another player may have planted. Refusals for want of
// permission are in the shared record's test, as other users.
TEST(RecordDir, TheSharedRecordIsRefusedWhenMissingOrNotADirectoryOrALink) {
  TempDir base;
  base.write("file", "x");
  ASSERT_TRUE(std::filesystem::create_directory(base.path() / "shared"));
  EXPECT_EQ(sharedRecordRefusal(base.path() / "missing"), std::generic_category().message(ENOENT));
  EXPECT_EQ(sharedRecordRefusal(base.path() / "file"), std::generic_category().message(ENOTDIR));
  EXPECT_EQ(sharedRecordRefusal(base.path() / "shared"), std::nullopt);
  base.write("shared/listan.lst", "");
  EXPECT_EQ(sharedRecordRefusal(base.path() / "shared"), std::nullopt);
  std::filesystem::remove(base.path() / "shared" / "listan.lst");
  std::filesystem::create_directory(base.path() / "shared" / "listan.lst");
  EXPECT_EQ(sharedRecordRefusal(base.path() / "shared"), "not a regular file");
#ifndef _WIN32  // links need a privilege on Windows
  std::filesystem::remove(base.path() / "shared" / "listan.lst");
  std::filesystem::create_symlink(base.path() / "file", base.path() / "shared" / "listan.lst");
  EXPECT_EQ(sharedRecordRefusal(base.path() / "shared"), "not a regular file");
#endif
}

}  // namespace
}  // namespace tv
