// What only Windows puts in the file layer's way: another program holding a game file open
// without letting it be replaced, and the lock file that stands for the directory's lock.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <set>
#include <string>

#include "console/files/directory_lock.h"
#include "console/files/text_file.h"
#include "console/platform/file_calls.h"
#include "support/other_copy.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Another program with the file open, sharing reading and writing but not its deletion (an
// editor, a backup program): Windows then refuses to replace it.
class HeldOpen {
 public:
  explicit HeldOpen(const fs::path& file)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() { close(); }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  void close() {
    if (open()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

std::optional<FileError> writePair(const fs::path& dir, std::string_view a, std::string_view b) {
  FileTransaction transaction(dir);
  TextFileWriter first = transaction.writer("a.txt");
  first.writeLine({a});
  if (const auto error = first.commit()) return error;
  TextFileWriter second = transaction.writer("b.txt");
  second.writeLine({b});
  if (const auto error = second.commit()) return error;
  return transaction.commit();
}

TEST(OnWindows, AFileAnotherProgramHoldsIsNotReplacedAndThePairStaysWhole) {
  TempDir dir;
  dir.write("a.txt", "old a\r\n");
  dir.write("b.txt", "old b\r\n");
  {
    HeldOpen other(dir.path() / "b.txt");
    ASSERT_TRUE(other.open());
    EXPECT_EQ(writePair(dir.path(), "new a", "new b"), FileError::PermissionDenied);
    EXPECT_EQ(dir.read("a.txt"), "old a\r\n") << "put back after the second rename failed";
    EXPECT_EQ(dir.read("b.txt"), "old b\r\n");
    // The backup of b.txt, a second name of the held file, cannot be removed either while
    // it is held: a backup of a commit that is not whole, which the next transaction drops.
    std::set<std::string> names = dir.names();
    std::erase_if(names, [](const std::string& name) { return parseBackupName(name).has_value(); });
    EXPECT_EQ(names, (std::set<std::string>{"a.txt", "b.txt"}));
  }
  EXPECT_FALSE(writePair(dir.path(), "new a", "new b"));
  EXPECT_EQ(dir.read("a.txt"), "new a\r\n");
  EXPECT_EQ(dir.read("b.txt"), "new b\r\n");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"a.txt", "b.txt"}));
}

// The lock file is there, hidden, only while a copy holds the lock.
TEST(OnWindows, TheLockFileIsHiddenAndThereOnlyWhileACopyWrites) {
  TempDir dir;
  const fs::path lockFile = dir.path() / platform::kDirectoryLockFile;
  {
    testing::OtherCopyWriting other(dir.path(), std::chrono::milliseconds(300));
    ASSERT_TRUE(other.holding());
    const DWORD attributes = GetFileAttributesW(lockFile.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0U);
  }
  EXPECT_FALSE(fs::exists(lockFile));
  {
    FileTransaction transaction(dir.path());
    EXPECT_TRUE(fs::exists(lockFile));
  }
  EXPECT_FALSE(fs::exists(lockFile));
}

}  // namespace
}  // namespace tv
