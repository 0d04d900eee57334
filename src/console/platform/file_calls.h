#pragma once
// The system's file calls the file layer (console/files/) stands on, in words of the game's
// own: a descriptor is an int (-1 for none), a failure is -1 or false with the system's
// reason left in errno, for the file layer to turn into its errors. Each call is restarted
// when a signal interrupts it. This is the one place that speaks the system's file API:
// posix_file_calls.cpp for Linux, the BSDs and the page, windows_file_calls.cpp for Windows
// (Win32 by mingw-w64); another system adds its own file beside them and changes nothing
// above.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::platform {

enum class FileKind { Regular, Directory, Other };

struct FileStatus {
  FileKind kind = FileKind::Other;
  std::uint64_t size = 0;
  unsigned permissions = 0;  // the nine read, write and execute bits
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool ownerMayWrite() const { return (permissions & 0200U) != 0; }
  bool sameFileAs(const FileStatus& other) const {
    return device == other.device && inode == other.inode;
  }
};

// A file opened for reading without waiting (a pipe is opened at once), never as the
// controlling terminal.
int openForReading(const std::filesystem::path& path);
// Takes the no-waiting off again once the file is known to be a regular one.
bool makeBlocking(int fd);
// A new file of the name that is there neither as a file nor as a link, for writing, with
// the permissions (before the process's mask).
int createNewFile(const std::filesystem::path& path, unsigned permissions);
// The directory, opened for reading (the current one for an empty path).
int openDirectory(const std::filesystem::path& directory);

std::optional<FileStatus> statusOf(int fd);
// Of what the path names, a link followed; of the link itself.
std::optional<FileStatus> statusAt(const std::filesystem::path& path);
std::optional<FileStatus> linkStatusAt(const std::filesystem::path& path);
// Of the entry `name` of the open directory, a link not followed.
std::optional<FileStatus> linkStatusIn(int directoryFd, const std::string& name);

// Bytes read into `into`: 0 at the end, -1 on an error.
long readSome(int fd, char* into, std::size_t size);
// Every byte written, or false.
bool writeAll(int fd, std::string_view bytes);
bool syncFile(int fd);
bool closeFile(int fd);

bool removeFile(const std::filesystem::path& path);
bool removeIn(int directoryFd, const std::string& name);
// Puts `from` in the place of `to`, in one step that replaces what was there.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A second name for the file; false with errno also where the file system has no links
// (see linkingUnsupported).
bool linkFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Whether a failed linkFile's reason is only that this file system or this user may not link.
bool linkingUnsupported(int code);
// Whether this user's rights refuse writing the file (checked as the effective user).
bool writingRefused(const std::filesystem::path& path);
// The owner and the permissions of an old file given to a new one, where the system lets
// the owner be given (a privileged user writing a player's file).
void giveOwnerAndPermissions(int fd, const FileStatus& old);
// Makes finished renames and removals in the directory last through a power cut, where the
// system can; a failure is passed over.
void syncDirectory(const std::filesystem::path& directory);

// The names in the open directory (itself and its parent left out); the descriptor stays open.
std::vector<std::string> entriesOf(int directoryFd);

enum class Locking { Locked, Busy, Unsupported };
// An exclusive lock on the open directory for this open of it, without waiting: Busy when
// another holds it, Unsupported where the file system has none. Closing the descriptor
// releases it.
Locking tryLockDirectory(int directoryFd);
// Where a directory cannot be locked itself (Windows), the lock is this file in it, there
// only while the lock is held: hidden, of a name no file of the game's can have (a target's
// temporary and backup names end in .tmp, .bak and .absent), so neither a listing of the
// game's files nor the tidying of killed writes takes it for one of theirs.
inline constexpr std::string_view kDirectoryLockFile = ".torvenkas.lock";

unsigned long processId();
std::uint32_t effectiveUser();

// While it stands, a write past the process's file size limit fails ("Disk full") instead
// of ending the process; the signal's disposition before it is put back after.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored();
  ~FileSizeSignalIgnored();
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct Previous;
  std::unique_ptr<Previous> previous_;
};

}  // namespace tv::platform
