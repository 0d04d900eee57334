#pragma once
// Two copies of the game may share one directory of files (two terminals, one installed
// game). Their writes take turns through an exclusive lock on the directory itself, and a
// write's temporary file has a name of its own, so neither copy ever writes into the
// other's file. What a killed write left behind is tidied away by the next write of its file.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class FileError;

// How long a write waits for another copy's write to end before it gives up and writes
// nothing. A real write takes milliseconds; this much waiting means the other copy is stuck.
inline constexpr std::chrono::milliseconds kLockWait{5000};
// How long a write waits before the screen is told that it waits for another copy.
inline constexpr std::chrono::milliseconds kLockWaitNotice{200};

// Asked every few milliseconds while a write waits for another copy's lock: true gives the
// wait up at once (FileError::Busy), for the game is ending and must not outlast its signal.
// Set once by the program; none by default (the wait runs its time).
void setLockWaitCut(std::function<bool()> cut);

// Told when a write has waited kLockWaitNotice for another copy's lock (true) and when that
// wait is over (false), so that the screen can say why nothing seems to happen. The file
// layer draws nothing itself. Returns the observer it replaces; none by default.
using LockWaitObserver = std::function<void(bool waiting)>;
LockWaitObserver observeLockWaits(LockWaitObserver observer);

// The exclusive lock on a directory, held while the object lives, by its own open of the
// directory. It keeps processes apart, and two locks of one process too: a process holds one
// lock of a directory at a time (one FileTransaction), its writers taking no lock of their own.
//
// On POSIX the directory itself is locked rather than a lock file beside the game's files:
// nothing of the lock's own appears among the player's files, and there is no name at which
// someone could plant a link. Windows cannot lock a directory: there the lock is a hidden
// file of the platform's (platform::kDirectoryLockFile), opened without sharing, never
// through a link, and removed when the lock is let go or its copy killed. A file system that
// cannot lock a directory (some network mounts), or a directory the user may write but not
// read, gives no lock and no error: each file is then still replaced whole, only two copies
// saving at the same moment may pair one's save with the other's title.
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
  int fd_ = -1;
  bool held_ = false;
  std::optional<FileError> error_;
};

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

// A serial number of this process's, fresh at every call, for the names below.
unsigned nextFileSerial();

// The name of a fresh temporary file for the target `name`: hidden, beside it, with this
// process's id and the `serial`, e.g. ".save001.sav.4711.3.tmp".
std::string temporaryNameFor(std::string_view name, unsigned serial);
// Whether a directory entry has the form temporaryNameFor gives for the target `name`.
bool isTemporaryNameOf(std::string_view entry, std::string_view name);

// The name under which a commit of `count` files keeps the old file of its target `name`
// until all of its renames are done: hidden, beside it, with this process's id and the
// commit's `serial`, e.g. ".save001.sav.4711.3.2.bak"; ending in ".absent" instead for a
// target that had no file (an empty file then, standing for the file that was not there).
std::string backupNameFor(std::string_view name, unsigned serial, std::size_t count, bool absent);

// What a backup name says: the target it keeps, the commit it belongs to (the process's id
// and the serial, as one text) and how many files that commit kept.
struct BackupName {
  std::string target;
  std::string commit;
  std::size_t count = 0;
  bool absent = false;
};
// The parts of a directory entry of the form backupNameFor gives; nothing for any other.
std::optional<BackupName> parseBackupName(std::string_view entry);

// Removes the regular files of the form temporaryNameFor gives for the target `name` from
// the directory, but the ones named in `inUse` (this process's writes not yet renamed). Only
// that target's: the directory may be one the player keeps other programs' files in. The
// caller holds the directory's lock, so no other copy is writing them.
void removeStaleTemporaryFiles(const std::filesystem::path& directory, std::string_view name,
                               const std::vector<std::string>& inUse);

}  // namespace tv
