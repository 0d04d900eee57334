#pragma once
// Two copies of the game may share one directory of files (two terminals, one installed
// game). Their writes take turns through an exclusive lock on the directory itself, and a
// write's temporary file has a name of its own, so neither copy ever writes into the
// other's file. What a killed write left behind is tidied away by the next write of its file.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class FileError;

// How long a write waits for another copy's write to end before it gives up and writes
// nothing. A real write takes milliseconds; this much waiting means the other copy is stuck.
inline constexpr std::chrono::milliseconds kLockWait{5000};

// The exclusive lock (flock) on a directory, held while the object lives. The lock keeps
// processes apart; the writers of one process share it (it is taken once and counted), for
// the game writes from one thread only.
//
// The directory itself is locked rather than a lock file beside the game's files: nothing of
// the lock's own appears among the player's files, and there is no name at which someone
// could plant a link. A file system that cannot lock a directory (some network mounts), or
// a directory the user may write but not read, gives no lock and no error: each file is
// then still replaced whole, only two copies saving at the same moment may pair one's save
// with the other's title.
class DirectoryLock {
 public:
  DirectoryLock(const std::filesystem::path& directory, std::chrono::milliseconds wait);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Why nothing may be written: there is no such directory, or another copy kept it locked
  // past the wait (FileError::Busy).
  std::optional<FileError> error() const { return error_; }
  // Whether the lock is held: no other copy of the game is writing in the directory.
  bool held() const { return held_; }

 private:
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool held_ = false;
  std::optional<FileError> error_;
};

// ---- A lock beyond this process (hook) ----
// Copies that flock cannot see (the web page's tabs of one site, whose files are also kept
// in the browser's storage) take turns through a lock of their own: `take` waits at most
// `wait` and says whether it was had; it is taken after this process's lock and given back
// before it, so the files it guards may be read again and written through while it is held.
// None by default.
struct SharedDirectoryLock {
  bool (*take)(const std::filesystem::path& directory, std::chrono::milliseconds wait) = nullptr;
  void (*release)() = nullptr;
};
void shareDirectoryLocks(SharedDirectoryLock lock);
// ---- end of the hook ----

// The name of a fresh temporary file for the target `name`: hidden, beside it, with this
// process's id and the `serial`, e.g. ".save001.sav.4711.3.tmp".
std::string temporaryNameFor(std::string_view name, unsigned serial);
// Whether a directory entry has the form temporaryNameFor gives for the target `name`.
bool isTemporaryNameOf(std::string_view entry, std::string_view name);

// Removes the regular files of the form temporaryNameFor gives for the target `name` from
// the directory, but the ones named in `inUse` (this process's writes not yet renamed). Only
// that target's: the directory may be one the player keeps other programs' files in. The
// caller holds the directory's lock, so no other copy is writing them.
void removeStaleTemporaryFiles(const std::filesystem::path& directory, std::string_view name,
                               const std::vector<std::string>& inUse);

}  // namespace tv
