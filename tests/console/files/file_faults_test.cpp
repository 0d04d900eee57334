// The file layer against what the outside can put in its way: pipes, devices and huge files
// where a game file should be, write-protected targets, links planted at temporary names,
// file size limits, stale files of killed writes and a second copy of the game writing the
// same directory.

#include <gtest/gtest.h>
#include <unistd.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/files/directory_lock.h"
#include "console/files/game_files.h"
#include "console/files/text_file.h"
#include "console/platform/file_calls.h"
#include "support/other_copy.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::optional<FileError> readError(const fs::path& dir, std::string_view name) {
  TextFileReader in(dir, name);
  in.readNumber();
  in.readText();
  return in.error();
}

std::optional<FileError> writeFile(const fs::path& dir, std::string_view name,
                                   std::string_view text) {
  TextFileWriter out(dir, name);
  out.writeLine({text});
  return out.commit();
}

// The same, held back for the transaction's commit.
std::optional<FileError> writeFile(FileTransaction& transaction, std::string_view name,
                                   std::string_view text) {
  TextFileWriter out = transaction.writer(name);
  out.writeLine({text});
  return out.commit();
}

[[maybe_unused]] fs::perms permissionsOf(const fs::path& path) {
  return fs::status(path).permissions();
}

// ---- Reading: only regular files of a game file's size ----------------------------------

// POSIX-only: FIFOs, devices as files and links anyone may make (Windows has no FIFO in a
// directory, and its links need a privilege).
#ifndef _WIN32
TEST(ReadingRefuses, APipeAtOnceWithoutWaitingForAWriter) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir.path() / "save001.kts").c_str(), 0644), 0);
  EXPECT_EQ(readError(dir.path(), "save001.kts"), FileError::AccessError);
}

TEST(ReadingRefuses, DevicesAndDirectoriesThroughLinksToo) {
  TempDir dir;
  fs::create_symlink("/dev/zero", dir.path() / "save001.kts");
  fs::create_symlink("/dev/null", dir.path() / "listan.lst");
  fs::create_directory(dir.path() / "save002.kts");
  for (const char* name : {"save001.kts", "listan.lst", "save002.kts"}) {
    EXPECT_EQ(readError(dir.path(), name), FileError::AccessError) << name;
  }
}

TEST(ReadingTakes, ALinkToARegularFile) {
  TempDir dir;
  dir.write("elsewhere.txt", " 7 Nimi\r\n");
  fs::create_symlink(dir.path() / "elsewhere.txt", dir.path() / "save001.sav");
  TextFileReader in(dir.path(), "save001.sav");
  EXPECT_EQ(in.readNumber(), 7.0f);
  EXPECT_EQ(in.readText(), "Nimi");
  EXPECT_FALSE(in.error());
}
#endif

TEST(ReadingRefuses, AFileLargerThanAnyGameFileWithoutReadingIt) {
  TempDir dir;
  for (const std::size_t size : {kLargestFile, kLargestFile + 1}) {
    dir.write("padded.sav", " 7 \r\n" + std::string(size - 5, ' '));
    TextFileReader in(dir.path(), "padded.sav");
    EXPECT_EQ(in.readNumber(), size > kLargestFile ? 0.0f : 7.0f);
    EXPECT_EQ(in.error(), size > kLargestFile ? std::optional(FileError::TooLarge) : std::nullopt);
  }
  // A sparse file of 100 MB: refused by its size, so neither time nor memory goes into it.
  dir.write("huge.sav", "");
  fs::resize_file(dir.path() / "huge.sav", 100 << 20);
  EXPECT_EQ(readError(dir.path(), "huge.sav"), FileError::TooLarge);
  EXPECT_EQ(fileErrorMessage(FileError::TooLarge), "File too large");
}

TEST(ReadingRefuses, AnItemLongerThanTheLongestText) {
  const std::string longest(kLongestItem, 'x');
  for (const std::string& item : {longest, "\"" + longest + "\""}) {
    auto in = TextFileReader::fromBytes(item + "\r\n");
    EXPECT_EQ(in.readText().size(), kLongestItem);
    EXPECT_FALSE(in.error());
  }
  for (const std::string& item : {longest + "x", "\"" + longest + "x\"", "1" + longest}) {
    auto text = TextFileReader::fromBytes(item + "\r\n");
    EXPECT_EQ(text.readText(), "");
    EXPECT_EQ(text.error(), FileError::TooLong);
    auto number = TextFileReader::fromBytes(item + "\r\n");
    EXPECT_EQ(number.readNumber(), 0.0f);
    EXPECT_EQ(number.error(), FileError::TooLong);
  }
  EXPECT_EQ(fileErrorMessage(FileError::TooLong), "String too long");
}

// ---- Writing: what is written reads back ------------------------------------------------

struct ItemCase {
  std::string text;
  std::string written;
  std::string readBack;
};

void PrintTo(const ItemCase& item, std::ostream* out) {
  *out << ::testing::PrintToString(item.text);
}

class TextItems : public ::testing::TestWithParam<ItemCase> {};

// Each text written after a number, as the save file's name is, and on a line of its own,
// as a title is; both read back the same.
TEST_P(TextItems, AreWrittenSoThatTheyReadBack) {
  const ItemCase& item = GetParam();
  EXPECT_EQ(FileItem(item.text).bytes(), item.written);
  auto afterNumber = TextFileReader::fromBytes(" 5 " + item.written + "\r\nnext\r\n");
  EXPECT_EQ(afterNumber.readNumber(), 5.0f);
  EXPECT_EQ(afterNumber.readText(), item.readBack);
  EXPECT_EQ(afterNumber.readText(), "next") << "the fields after it stay in place";
  EXPECT_FALSE(afterNumber.error());
  auto alone = TextFileReader::fromBytes(item.written + "\r\n");
  EXPECT_EQ(alone.readText(), item.readBack);
  EXPECT_FALSE(alone.error());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextItems,
    ::testing::Values(ItemCase{"", "\"\"", ""},     // empty: quoted, or nothing would be read
                      ItemCase{"   ", "\"\"", ""},  // blank: reads as the empty text it is
                      ItemCase{"Aapo Kivirant  ", "Aapo Kivirant  ", "Aapo Kivirant"},
                      ItemCase{"a\r\nb", "\"a\r\nb\"", "a\r\nb"},  // line breaks kept, quoted
                      ItemCase{"a\nb\rc", "\"a\nb\rc\"", "a\nb\rc"},
                      ItemCase{"Sanoi \"hei\"", "Sanoi \"hei\"", "Sanoi \"hei\""},
                      // a double quote first, or in a quoted text: a single quote instead
                      ItemCase{"\"Hei\" vain", "'Hei' vain", "'Hei' vain"},
                      ItemCase{"  \"x", "  'x", "'x"},
                      ItemCase{"Koti, \"kirja\"", "\"Koti, 'kirja'\"", "Koti, 'kirja'"},
                      ItemCase{"a\r\n\"b\"", "\"a\r\n'b'\"", "a\r\n'b'"}));

// ---- Writing: nothing the reader would refuse ------------------------------------------

struct SizeCase {
  const char* what;
  std::vector<std::string> lines;  // each one text item
  bool written;
};

void PrintTo(const SizeCase& size, std::ostream* out) { *out << size.what; }

// Lines of one text each that make a file of `bytes` bytes with their line ends.
std::vector<std::string> linesOfFile(std::size_t bytes) {
  std::vector<std::string> lines;
  for (std::size_t left = bytes; left > 0;) {
    const std::size_t line = std::min<std::size_t>(left, 30002);
    lines.emplace_back(line - 2, 'x');
    left -= line;
  }
  return lines;
}

class WriteSizes : public ::testing::TestWithParam<SizeCase> {};

// A file or an item the reader would refuse is refused before the target is replaced, so
// whatever the game writes it can load again.
TEST_P(WriteSizes, AreThoseTheReaderTakesBack) {
  const SizeCase& size = GetParam();
  TempDir dir;
  dir.write("save001.sav", "old\r\n");
  std::optional<FileError> error;
  {
    TextFileWriter out(dir.path(), "save001.sav");
    for (const std::string& line : size.lines) out.writeLine({line});
    error = out.commit();
  }
  if (!size.written) {
    EXPECT_EQ(error, FileError::TooLarge);
    EXPECT_EQ(dir.read("save001.sav"), "old\r\n");
    EXPECT_EQ(dir.names(), std::set<std::string>{"save001.sav"});
    return;
  }
  ASSERT_FALSE(error);
  TextFileReader in(dir.path(), "save001.sav");
  for (const std::string& line : size.lines) {
    const std::size_t first = line.find_first_not_of(' ');
    EXPECT_EQ(in.readText(), line.substr(first == std::string::npos ? line.size() : first));
  }
  EXPECT_FALSE(in.error());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteSizes,
    ::testing::Values(
        SizeCase{"a file of the largest size", linesOfFile(kLargestFile), true},
        SizeCase{"a file of one byte more", linesOfFile(kLargestFile + 1), false},
        SizeCase{"the longest item", {std::string(kLongestItem, 'x')}, true},
        SizeCase{"one character more", {std::string(kLongestItem + 1, 'x')}, false},
        SizeCase{"leading spaces, which the reader skips",
                 {"   " + std::string(kLongestItem, 'x')},
                 true},
        SizeCase{"the longest quoted item", {"," + std::string(kLongestItem - 1, 'x')}, true},
        SizeCase{"a quoted item one longer", {"," + std::string(kLongestItem, 'x')}, false},
        SizeCase{"an item too long after one that fits",
                 {"fits", std::string(kLongestItem + 1, 'x')},
                 false}));

// ---- Writing: targets and temporary files -----------------------------------------------

TEST(WritingRefuses, ATargetItsOwnerWriteProtectedAndLeavesItAsItWas) {
  TempDir dir;
  dir.write("save001.sav", "old\r\n");
  fs::permissions(dir.path() / "save001.sav", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(writeFile(dir.path(), "save001.sav", "new"), FileError::PermissionDenied);
  EXPECT_EQ(dir.read("save001.sav"), "old\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"save001.sav"});
}

// POSIX-only: modes beyond read-only, owners and links anyone may make (Windows has only the
// read-only attribute, no uids, and its links need a privilege).
#ifndef _WIN32
TEST(WritingKeeps, TheModeOfTheFileItReplaces) {
  TempDir dir;
  for (const fs::perms mode :
       {fs::perms::owner_read | fs::perms::owner_write,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read}) {
    dir.write("save001.sav", "old\r\n");
    fs::permissions(dir.path() / "save001.sav", mode);
    ASSERT_FALSE(writeFile(dir.path(), "save001.sav", "new"));
    EXPECT_EQ(dir.read("save001.sav"), "new\r\n");
    EXPECT_EQ(permissionsOf(dir.path() / "save001.sav"), mode);
  }
}

// The game run by root (sudo keeping HOME) in a player's directory: the player's files stay
// the player's, so the player can still save over them, and a file its owner write-protected
// is refused, as it is to the owner.
TEST(WritingAsRoot, KeepsTheOwnerOfTheFileItReplacesAndRefusesAWriteProtectedOne) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  constexpr uid_t kPlayer = 65534;
  constexpr gid_t kPlayersGroup = 65534;
  const fs::path save = dir.path() / "save001.sav";
  dir.write("save001.sav", "old\r\n");
  ASSERT_EQ(::chown(save.c_str(), kPlayer, kPlayersGroup), 0);
  fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_FALSE(writeFile(dir.path(), "save001.sav", "new"));
  struct stat status {};
  ASSERT_EQ(::stat(save.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kPlayer);
  EXPECT_EQ(status.st_gid, kPlayersGroup);
  EXPECT_EQ(status.st_mode & 0777, 0640u);

  dir.write("save001.sav", "protected\r\n");
  ASSERT_EQ(::chown(save.c_str(), kPlayer, kPlayersGroup), 0);
  fs::permissions(save, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(writeFile(dir.path(), "save001.sav", "newer"), FileError::PermissionDenied);
  EXPECT_EQ(dir.read("save001.sav"), "protected\r\n");
}

TEST(WritingNeverFollows, ALinkPlantedAtATemporaryName) {
  TempDir dir;
  dir.write("victim", "untouched");
  // Links at every name this process is likely to try; a write either finds a free name or
  // gives up, and never writes through a link.
  for (unsigned serial = 0; serial < 3000; ++serial) {
    fs::create_symlink(dir.path() / "victim", dir.path() / temporaryNameFor("save001.sav", serial));
  }
  const auto error = writeFile(dir.path(), "save001.sav", "new");
  EXPECT_EQ(dir.read("victim"), "untouched");
  if (error) {
    EXPECT_EQ(error, FileError::AccessError);
  } else {
    EXPECT_EQ(dir.read("save001.sav"), "new\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "save001.sav")));
  }
  EXPECT_EQ(dir.names().size(), 3001u + (error ? 0 : 1)) << "links are not removed as stale";
}
#endif

TEST(TemporaryNames, AreHiddenBesideTheTargetAndOfTheirOwnForm) {
  const std::string name = temporaryNameFor("save001.sav", 3);
  EXPECT_EQ(name, ".save001.sav." + std::to_string(getpid()) + ".3.tmp");
  EXPECT_TRUE(isTemporaryNameOf(name, "save001.sav"));
  for (const char* other :
       {"save001.sav", "save001.sav.tmp", ".save001.sav.tmp", "..1.2.tmp", ".save001.sav.12.x.tmp",
        ".save001.sav.12.3.tmp~", ".save001.sav.1.2", ".save002.sav.1.2.tmp",
        ".save001.sav.x.1.2.tmp", ".save001.sav..2.tmp"}) {
    EXPECT_FALSE(isTemporaryNameOf(other, "save001.sav")) << other;
  }
}

// A directory named with --dir may be any of the player's, where other programs keep files
// too: only the temporaries of the file being written go, never a file of another name.
TEST(StaleTemporaryFiles, AreRemovedByTheNextWriteOfTheirFileAndNothingElseIs) {
  TempDir dir;
  dir.write(".save001.kts.99999.7.tmp", "killed half-way");
  dir.write(".save001.kts.12.0.tmp", "killed too");
  dir.write(".save001.sav.12.1.tmp", "another file's: gone at that file's write");
  dir.write(".notes.txt.4711.2.tmp", "another program's, of the same form");
  dir.write(".save001.kts.x.1.2.tmp", "not of the form for this file");
  dir.write("save001.sav.tmp", "not of the form");
  dir.write("notes.tmp", "the player's");
  fs::create_directory(dir.path() / ".save001.kts.5.5.tmp");
  std::set<std::string> kept{"save001.kts",           ".save001.sav.12.1.tmp",
                             ".notes.txt.4711.2.tmp", ".save001.kts.x.1.2.tmp",
                             "save001.sav.tmp",       "notes.tmp",
                             ".save001.kts.5.5.tmp"};
#ifndef _WIN32  // links need a privilege on Windows
  fs::create_symlink(dir.path() / "notes.tmp", dir.path() / ".save001.kts.5.6.tmp");
  kept.insert(".save001.kts.5.6.tmp");
#endif
  ASSERT_FALSE(writeFile(dir.path(), "save001.kts", "Otsikko"));
  EXPECT_EQ(dir.names(), kept);
  ASSERT_FALSE(writeFile(dir.path(), "save001.sav", "Tallennus"));
  EXPECT_FALSE(dir.names().contains(".save001.sav.12.1.tmp"));
  EXPECT_TRUE(dir.names().contains(".notes.txt.4711.2.tmp"));
}

// A file written twice in one transaction: the first write, held back for the rename, is no
// stale file to the second.
TEST(StaleTemporaryFiles, DoNotIncludeAWriteHeldBackForItsRename) {
  TempDir dir;
  FileTransaction transaction(dir.path());
  ASSERT_FALSE(writeFile(transaction, "a.txt", "first"));
  ASSERT_FALSE(writeFile(transaction, "a.txt", "second"));
  EXPECT_FALSE(transaction.commit());
  EXPECT_EQ(dir.read("a.txt"), "second\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"a.txt"});
}

// ---- A file size limit ------------------------------------------------------------------

// POSIX-only: rlimits and SIGXFSZ (Windows has neither; a full disk is the same error).
#ifndef _WIN32
TEST(AFileSizeLimit, MakesAWriteFailWithDiskFullAndTheProgramGoesOn) {
  TempDir dir;
  dir.write("save001.sav", "old\r\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct sigaction before {};
    sigaction(SIGXFSZ, nullptr, &before);
    const rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto error = writeFile(dir.path(), "save001.sav", "longer than four bytes");
    struct sigaction after {};
    sigaction(SIGXFSZ, nullptr, &after);
    const bool restored = after.sa_handler == before.sa_handler;
    _exit(error == FileError::DiskFull && restored ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("save001.sav"), "old\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"save001.sav"});
}
#endif

// ---- Writes that belong together --------------------------------------------------------

TEST(FileTransaction, RenamesNothingUntilItsCommitAndNothingAtAllWhenDropped) {
  TempDir dir;
  dir.write("a.txt", "old a\r\n");
  dir.write("b.txt", "old b\r\n");
  for (const bool commit : {false, true}) {
    FileTransaction transaction(dir.path());
    ASSERT_FALSE(transaction.error());
    ASSERT_FALSE(writeFile(transaction, "a.txt", "new a"));
    ASSERT_FALSE(writeFile(transaction, "b.txt", "new b"));
    EXPECT_EQ(dir.read("a.txt"), "old a\r\n");
    EXPECT_EQ(dir.read("b.txt"), "old b\r\n");
    if (commit) {
      EXPECT_FALSE(transaction.commit());
      EXPECT_EQ(dir.read("a.txt"), "new a\r\n");
      EXPECT_EQ(dir.read("b.txt"), "new b\r\n");
    }
  }
  EXPECT_EQ(dir.names(), (std::set<std::string>{"a.txt", "b.txt"}));
}

TEST(FileTransaction, RenamesInTheOrderItsFilesWereCommitted) {
  TempDir dir;
  std::vector<std::string> renamed;
  const auto noting = [&renamed](WriteStep step, std::string_view name) {
    if (step == WriteStep::Rename) renamed.emplace_back(name);
    return std::optional<FileError>();
  };
  const GameFiles files(dir.path(), dir.path(), {.fault = noting});
  FileTransaction transaction = files.savesTransaction();
  TextFileWriter second = transaction.writer("second.txt");
  TextFileWriter first = transaction.writer("first.txt");
  ASSERT_FALSE(first.commit());
  ASSERT_FALSE(second.commit());
  EXPECT_TRUE(renamed.empty());
  ASSERT_FALSE(transaction.commit());
  EXPECT_EQ(renamed, (std::vector<std::string>{"first.txt", "second.txt"}));
}

// Another copy of the game, standing for one stuck in its write: the directory locked by a
// descriptor of its own; on Windows, another process holding the game's lock until it is
// killed.
#ifdef _WIN32
class LockedByAnotherCopy {
 public:
  explicit LockedByAnotherCopy(const fs::path& dir) : other_(dir, std::chrono::minutes(1)) {}
  ~LockedByAnotherCopy() { other_.kill(); }
  bool locked() const { return other_.holding(); }

 private:
  testing::OtherCopyWriting other_;
};
#else
class LockedByAnotherCopy {
 public:
  explicit LockedByAnotherCopy(const fs::path& dir)
      : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~LockedByAnotherCopy() { ::close(fd_); }
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};
#endif

TEST(FileTransaction, GivesUpWhenAnotherCopyHoldsTheLockAndWritesNothing) {
  TempDir dir;
  dir.write("save001.sav", "old\r\n");
  dir.write(".save001.sav.99999.1.tmp", "the other copy's, being written");
  LockedByAnotherCopy other(dir.path());
  ASSERT_TRUE(other.locked());
  FileTransaction transaction(dir.path(), std::chrono::milliseconds(50));
  EXPECT_EQ(transaction.error(), FileError::Busy);
  EXPECT_EQ(writeFile(dir.path(), "save001.sav", "new"), FileError::Busy);
  EXPECT_EQ(transaction.commit(), FileError::Busy);
  EXPECT_EQ(dir.read("save001.sav"), "old\r\n");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"save001.sav", ".save001.sav.99999.1.tmp"}));
  EXPECT_EQ(fileErrorMessage(FileError::Busy), "Files in use by another copy");
}

// POSIX-only: forked copies and an ending signal (a Windows console's Ctrl+C is no signal; the
// wait for another process's lock is TellsOfAWaitForAnotherCopyThatLasts below).
#ifndef _WIN32
TEST(FileTransaction, WaitsForAnotherCopysWriteToEnd) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileTransaction transaction(dir.path());
    usleep(200000);  // the parent tries meanwhile
    _exit(writeFile(transaction, "a.txt", "child") || transaction.commit() ? 1 : 0);
  }
  usleep(50000);
  EXPECT_FALSE(writeFile(dir.path(), "a.txt", "parent"));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir.read("a.txt"), "parent\r\n") << "the parent waited for the child";
}

// An ending signal while another copy holds the lock: the wait asks the program's cut every
// few milliseconds, so it gives up at once rather than after its seconds.
volatile std::sig_atomic_t gEndingSignal = 0;
extern "C" void noteEndingSignal(int signal) { gEndingSignal = signal; }

TEST(FileTransaction, GivesUpItsWaitForAnotherCopyAtAnEndingSignal) {
  TempDir dir;
  dir.write("save001.sav", "old\r\n");
  LockedByAnotherCopy other(dir.path());
  ASSERT_TRUE(other.locked());
  struct sigaction noting {};
  noting.sa_handler = noteEndingSignal;
  sigemptyset(&noting.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGTERM, &noting, &before), 0);
  gEndingSignal = 0;
  setLockWaitCut([] { return gEndingSignal != 0; });
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(::getpid(), SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  const auto error = writeFile(dir.path(), "save001.sav", "new");
  const auto waited = std::chrono::steady_clock::now() - start;
  signaller.join();
  setLockWaitCut({});
  sigaction(SIGTERM, &before, nullptr);
  EXPECT_EQ(gEndingSignal, SIGTERM);
  EXPECT_EQ(error, FileError::Busy);
  EXPECT_LT(waited, kLockWait / 2) << "cut short by the signal, not at the end of the wait";
  EXPECT_EQ(dir.read("save001.sav"), "old\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"save001.sav"});
}
#endif

// The screen hears of a wait that lasts (and of its end), never of one that does not.
TEST(FileTransaction, TellsOfAWaitForAnotherCopyThatLasts) {
  TempDir dir;
  std::vector<bool> told;
  const LockWaitObserver before =
      observeLockWaits([&told](bool waiting) { told.push_back(waiting); });
  ASSERT_FALSE(writeFile(dir.path(), "a.txt", "no one else writes"));
  EXPECT_TRUE(told.empty());
  {
    testing::OtherCopyWriting other(dir.path(), kLockWaitNotice * 3);
    ASSERT_TRUE(other.holding());
    EXPECT_FALSE(writeFile(dir.path(), "a.txt", "after the other copy"));
  }
  observeLockWaits(before);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_EQ(dir.read("a.txt"), "after the other copy\r\n");
}

// A copy killed while it writes takes its lock with it: the next write goes ahead at once,
// and no lock file is left behind (Windows' is removed with the killed copy's handles).
TEST(FileTransaction, FindsTheLockFreeOnceTheCopyHoldingItIsKilled) {
  TempDir dir;
  testing::OtherCopyWriting other(dir.path(), std::chrono::minutes(1));
  ASSERT_TRUE(other.holding());
  EXPECT_EQ(FileTransaction(dir.path(), std::chrono::milliseconds(50)).error(), FileError::Busy);
  other.kill();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(writeFile(dir.path(), "a.txt", "after the kill"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, kLockWait / 2);
  EXPECT_EQ(dir.read("a.txt"), "after the kill\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"a.txt"});
  EXPECT_FALSE(fs::exists(dir.path() / platform::kDirectoryLockFile));
}

// Two processes writing the same two files many times, each write a pair: whenever neither
// is writing, the two files are one pair, and every file is whole. POSIX-only: forked writers.
#ifndef _WIN32
TEST(TwoWriters, TakeTurnsSoTheFilesAreAlwaysOnePair) {
  TempDir dir;
  constexpr int kRounds = 150;
  std::vector<pid_t> children;
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int round = 0; round < kRounds; ++round) {
        const std::string mark = std::to_string(writer) + "-" + std::to_string(round);
        {
          FileTransaction transaction(dir.path());
          TextFileWriter data = transaction.writer("pair.dat");
          data.writeLine({static_cast<float>(round), mark + std::string(200, 'x')});
          if (data.commit() || writeFile(transaction, "pair.txt", mark) || transaction.commit())
            _exit(2);
        }
        FileTransaction check(dir.path());  // no one writes while this stands
        TextFileReader data(dir.path(), "pair.dat");
        TextFileReader title(dir.path(), "pair.txt");
        data.readNumber();
        const std::string dataMark = data.readText();
        const std::string titleMark = title.readText();
        if (data.error() || title.error() || dataMark != titleMark + std::string(200, 'x')) {
          _exit(3);
        }
      }
      _exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(dir.names(), (std::set<std::string>{"pair.dat", "pair.txt"}));
}
#endif

}  // namespace
}  // namespace tv
