#include "console/files/directory_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "console/files/text_file.h"

namespace tv {

namespace {

constexpr std::string_view kTemporaryEnding = ".tmp";
constexpr std::chrono::milliseconds kLockRetry{10};

// The directories this process holds locked, each with the number of its holders.
struct HeldDirectory {
  dev_t device;
  ino_t inode;
  int fd;
  int holders;
};

SharedDirectoryLock gSharedLock;  // hook: see shareDirectoryLocks

std::vector<HeldDirectory>& heldDirectories() {
  static std::vector<HeldDirectory> held;
  return held;
}

HeldDirectory* heldDirectory(dev_t device, ino_t inode) {
  for (HeldDirectory& held : heldDirectories()) {
    if (held.device == device && held.inode == inode) return &held;
  }
  return nullptr;
}

int openDirectory(const std::filesystem::path& directory) {
  int fd = -1;
  do {
    fd = ::open(directory.empty() ? "." : directory.c_str(),
                O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

enum class Locking { Locked, Busy, Unsupported };

// flock has no time limit of its own: it is tried without blocking until the wait is over.
Locking lockWithin(int fd, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Locking::Locked;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Locking::Unsupported;
    if (std::chrono::steady_clock::now() >= deadline) return Locking::Busy;
    std::this_thread::sleep_for(kLockRetry);
  }
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// Splits off the part after the last dot; false when there is none.
bool splitLast(std::string_view& text, std::string_view& last) {
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return false;
  last = text.substr(dot + 1);
  text = text.substr(0, dot);
  return true;
}

}  // namespace

DirectoryLock::DirectoryLock(const std::filesystem::path& directory,
                             std::chrono::milliseconds wait) {
  const int fd = openDirectory(directory);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0) {
    // No directory there: no write can succeed. One that cannot be opened for reading (no
    // read permission) may still be written: it goes on without the lock.
    if (errno == ENOENT || errno == ENOTDIR) error_ = FileError::AccessError;
    if (fd >= 0) ::close(fd);
    return;
  }
  device_ = status.st_dev;
  inode_ = status.st_ino;
  if (HeldDirectory* held = heldDirectory(device_, inode_)) {
    ::close(fd);
    ++held->holders;
    held_ = true;
    return;
  }
  switch (lockWithin(fd, wait)) {
    case Locking::Busy:
      ::close(fd);
      error_ = FileError::Busy;
      return;
    case Locking::Unsupported: ::close(fd); return;
    case Locking::Locked: break;
  }
  // Hook: the lock beyond this process, once this process's own is had.
  if (gSharedLock.take != nullptr && !gSharedLock.take(directory, wait)) {
    ::close(fd);
    error_ = FileError::Busy;
    return;
  }
  heldDirectories().push_back({device_, inode_, fd, 1});
  held_ = true;
}

DirectoryLock::~DirectoryLock() {
  if (!held_) return;
  std::vector<HeldDirectory>& held = heldDirectories();
  for (auto it = held.begin(); it != held.end(); ++it) {
    if (it->device != device_ || it->inode != inode_) continue;
    if (--it->holders == 0) {
      if (gSharedLock.release != nullptr) gSharedLock.release();  // hook
      ::close(it->fd);  // closing the last descriptor of the lock releases it
      held.erase(it);
    }
    return;
  }
}

void shareDirectoryLocks(SharedDirectoryLock lock) { gSharedLock = lock; }

std::string temporaryNameFor(std::string_view name, unsigned serial) {
  return "." + std::string(name) + "." + std::to_string(::getpid()) + "." + std::to_string(serial) +
         std::string(kTemporaryEnding);
}

bool isTemporaryNameOf(std::string_view entry, std::string_view name) {
  const std::string prefix = "." + std::string(name) + ".";
  if (entry.size() <= prefix.size() + kTemporaryEnding.size()) return false;
  if (entry.substr(0, prefix.size()) != prefix) return false;
  if (entry.substr(entry.size() - kTemporaryEnding.size()) != kTemporaryEnding) return false;
  std::string_view pid =
      entry.substr(prefix.size(), entry.size() - prefix.size() - kTemporaryEnding.size());
  std::string_view serial;
  return splitLast(pid, serial) && allDigits(serial) && allDigits(pid);
}

void removeStaleTemporaryFiles(const std::filesystem::path& directory, std::string_view name,
                               const std::vector<std::string>& inUse) {
  const int fd = openDirectory(directory);
  if (fd < 0) return;
  DIR* entries = ::fdopendir(fd);
  if (entries == nullptr) {
    ::close(fd);
    return;
  }
  // Names first, removals after: a directory is not changed while it is being listed.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(entries)) {
    if (!isTemporaryNameOf(entry->d_name, name)) continue;
    if (std::find(inUse.begin(), inUse.end(), entry->d_name) != inUse.end()) continue;
    struct stat status {};
    if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      stale.emplace_back(entry->d_name);
    }
  }
  for (const std::string& entry : stale) ::unlinkat(fd, entry.c_str(), 0);
  ::closedir(entries);  // closes fd too
}

}  // namespace tv
