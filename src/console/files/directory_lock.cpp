#include "console/files/directory_lock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <utility>
#include <vector>

#include "console/files/text_file.h"
#include "console/platform/file_calls.h"

namespace tv {

namespace {

constexpr std::string_view kTemporaryEnding = ".tmp";
constexpr std::string_view kBackupEnding = "bak";
constexpr std::string_view kAbsentEnding = "absent";
// Short enough that an ending signal ends the wait within a few milliseconds; the process
// sleeps in between.
constexpr std::chrono::milliseconds kLockRetry{5};

std::atomic<unsigned> gNextSerial{0};

std::function<bool()>& lockWaitCut() {
  static std::function<bool()> cut;
  return cut;
}

LockWaitObserver& lockWaitObserver() {
  static LockWaitObserver observer;
  return observer;
}

SharedDirectoryLock gSharedLock;  // the lock beyond this process, where one is set

using platform::Locking;

bool lockWaitIsCut() { return lockWaitCut() && lockWaitCut()(); }

void tellLockWait(bool waiting) {
  if (lockWaitObserver()) lockWaitObserver()(waiting);
}

// flock has no time limit of its own: it is tried without blocking until the wait is over
// or the program is ending. The observer hears of a wait that lasts.
Locking lockWithin(int fd, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto deadline = start + wait;
  bool told = false;
  Locking result = Locking::Busy;
  for (;;) {
    result = platform::tryLockDirectory(fd);
    if (result != Locking::Busy) break;
    const auto now = Clock::now();
    if (now >= deadline || lockWaitIsCut()) break;
    if (!told && now - start >= kLockWaitNotice) {
      told = true;
      tellLockWait(true);
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(kLockRetry, deadline - now));
  }
  if (told) tellLockWait(false);
  return result;
}

// Closes a descriptor on every way out, an observer's exception included, unless released.
class DescriptorGuard {
 public:
  explicit DescriptorGuard(int fd) : fd_(fd) {}
  ~DescriptorGuard() {
    if (fd_ >= 0) platform::closeFile(fd_);
  }
  DescriptorGuard(const DescriptorGuard&) = delete;
  DescriptorGuard& operator=(const DescriptorGuard&) = delete;
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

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
  const int fd = platform::openDirectory(directory);
  const std::optional<platform::FileStatus> status = fd < 0 ? std::nullopt : platform::statusOf(fd);
  if (!status) {
    // No directory there: no write can succeed. One that cannot be opened for reading (no
    // read permission) may still be written: it goes on without the lock.
    if (errno == ENOENT || errno == ENOTDIR) error_ = FileError::AccessError;
    if (fd >= 0) platform::closeFile(fd);
    return;
  }
  DescriptorGuard guard(fd);  // an observer of the wait may throw: the game is ending
  const Locking locking = lockWithin(fd, wait);
  guard.release();
  switch (locking) {
    case Locking::Busy:
      platform::closeFile(fd);
      error_ = FileError::Busy;
      return;
    case Locking::Unsupported: platform::closeFile(fd); return;
    case Locking::Locked: break;
  }
  // The lock beyond this process, once this process's own is had.
  if (gSharedLock.take != nullptr && !gSharedLock.take(directory, wait)) {
    platform::closeFile(fd);
    error_ = FileError::Busy;
    return;
  }
  fd_ = fd;
  held_ = true;
}

DirectoryLock::~DirectoryLock() {
  if (!held_) return;
  if (gSharedLock.release != nullptr) gSharedLock.release();
  platform::closeFile(fd_);  // closing the descriptor of the lock releases it
}

void shareDirectoryLocks(SharedDirectoryLock lock) { gSharedLock = lock; }

void setLockWaitCut(std::function<bool()> cut) { lockWaitCut() = std::move(cut); }

LockWaitObserver observeLockWaits(LockWaitObserver observer) {
  return std::exchange(lockWaitObserver(), std::move(observer));
}

unsigned nextFileSerial() { return gNextSerial++; }

std::string temporaryNameFor(std::string_view name, unsigned serial) {
  return "." + std::string(name) + "." + std::to_string(platform::processId()) + "." +
         std::to_string(serial) + std::string(kTemporaryEnding);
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

std::string backupNameFor(std::string_view name, unsigned serial, std::size_t count, bool absent) {
  return "." + std::string(name) + "." + std::to_string(platform::processId()) + "." +
         std::to_string(serial) + "." + std::to_string(count) + "." +
         std::string(absent ? kAbsentEnding : kBackupEnding);
}

std::optional<BackupName> parseBackupName(std::string_view entry) {
  if (entry.size() < 2 || entry[0] != '.') return std::nullopt;
  std::string_view rest = entry.substr(1);
  std::string_view ending;
  std::string_view count;
  std::string_view serial;
  std::string_view pid;
  if (!splitLast(rest, ending) || (ending != kBackupEnding && ending != kAbsentEnding)) {
    return std::nullopt;
  }
  if (!splitLast(rest, count) || !splitLast(rest, serial) || !splitLast(rest, pid)) {
    return std::nullopt;
  }
  if (rest.empty() || rest == "." || rest == ".." || !allDigits(count) || !allDigits(serial) ||
      !allDigits(pid)) {
    return std::nullopt;
  }
  if (count.size() > 3 || count.front() == '0') return std::nullopt;
  return BackupName{.target = std::string(rest),
                    .commit = std::string(pid) + "." + std::string(serial),
                    .count = static_cast<std::size_t>(std::stoul(std::string(count))),
                    .absent = ending == kAbsentEnding};
}

void removeStaleTemporaryFiles(const std::filesystem::path& directory, std::string_view name,
                               const std::vector<std::string>& inUse) {
  const int fd = platform::openDirectory(directory);
  if (fd < 0) return;
  // Names first, removals after: a directory is not changed while it is being listed.
  std::vector<std::string> stale;
  for (std::string& entry : platform::entriesOf(fd)) {
    if (!isTemporaryNameOf(entry, name)) continue;
    if (std::find(inUse.begin(), inUse.end(), entry) != inUse.end()) continue;
    const std::optional<platform::FileStatus> status = platform::linkStatusIn(fd, entry);
    if (status && status->kind == platform::FileKind::Regular) stale.push_back(std::move(entry));
  }
  for (const std::string& entry : stale) platform::removeIn(fd, entry);
  platform::closeFile(fd);
}

}  // namespace tv
