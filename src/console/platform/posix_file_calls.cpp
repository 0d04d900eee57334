/*
 * Wraps the system's file calls so that a failed open, read or write hands back -1 or false with
 * the reason in errno. Opening, reading, writing and locking start again when a signal interrupts
 * them. The descriptor from openDirectory is what linkStatusIn, removeIn, entriesOf and
 * tryLockDirectory work from, so they keep to that directory even if its path is renamed
 * meanwhile. A file from openForReading stays non-blocking until makeBlocking is called on it.
 */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/platform/file_calls.h"

namespace tv::platform {

namespace {

// The call must return a negative int and set errno on failure. EINTR alone repeats it; another
// error goes back with errno as the call left it.
template <typename Call>
int retrying(Call call) {
  int result = -1;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

int openRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0666) {
  return retrying([&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode); });
}

// An empty path, such as the parent of a bare file name, stands for the current directory; open
// would refuse it with ENOENT. The pointer is the path's own and lasts no longer than it.
const char* directoryName(const std::filesystem::path& directory) {
  return directory.empty() ? "." : directory.c_str();
}

FileStatus statusFrom(const struct stat& status) {
  FileKind kind = FileKind::Other;
  if (S_ISREG(status.st_mode)) kind = FileKind::Regular;
  if (S_ISDIR(status.st_mode)) kind = FileKind::Directory;
  // The mask drops the file type and the set-id and sticky bits: a mode of 0104755 gives 0755.
  return {.kind = kind,
          .size = status.st_size < 0 ? 0U : static_cast<std::uint64_t>(status.st_size),
          .permissions = static_cast<unsigned>(status.st_mode & 0777),
          .owner = static_cast<std::uint32_t>(status.st_uid),
          .group = static_cast<std::uint32_t>(status.st_gid),
          .device = static_cast<std::uint64_t>(status.st_dev),
          .inode = static_cast<std::uint64_t>(status.st_ino)};
}

// The status comes by reference, so it is read here, after the call in the first argument has
// filled it, whichever argument is evaluated first.
std::optional<FileStatus> statusIf(int result, const struct stat& status) {
  if (result != 0) return std::nullopt;
  return statusFrom(status);
}

}  // namespace

int openForReading(const std::filesystem::path& path) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the caller could
  // ask what kind of file it is.
  return openRetrying(path, O_RDONLY | O_NONBLOCK);
}

bool makeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

int createNewFile(const std::filesystem::path& path, unsigned permissions) {
  // O_EXCL fails with EEXIST on a name already taken, even by a dangling link. The umask still
  // applies: 0666 under 022 makes 0644.
  return openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                      static_cast<mode_t>(permissions));
}

int openDirectory(const std::filesystem::path& directory) {
  return retrying([&] {
    return ::open(directoryName(directory), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  });
}

std::optional<FileStatus> statusOf(int fd) {
  struct stat status {};
  return statusIf(::fstat(fd, &status), status);
}

std::optional<FileStatus> statusAt(const std::filesystem::path& path) {
  struct stat status {};
  return statusIf(::stat(path.c_str(), &status), status);
}

std::optional<FileStatus> linkStatusAt(const std::filesystem::path& path) {
  struct stat status {};
  return statusIf(::lstat(path.c_str(), &status), status);
}

std::optional<FileStatus> linkStatusIn(int directoryFd, const std::string& name) {
  struct stat status {};
  return statusIf(::fstatat(directoryFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW), status);
}

// May give fewer bytes than asked; 0 is the end of the file and -1 a failure.
long readSome(int fd, char* into, std::size_t size) {
  ssize_t got = -1;
  do {
    got = ::read(fd, into, size);
  } while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}

// The system may take only part: of 10 bytes with 4 taken, the next turn offers the other 6. After
// false, some bytes may already be written.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write of zero bytes sets no errno, so one is supplied rather than leaving a stale value.
      if (put == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool syncFile(int fd) { return ::fsync(fd) == 0; }

bool closeFile(int fd) { return ::close(fd) == 0; }

bool removeFile(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0; }

bool removeIn(int directoryFd, const std::string& name) {
  return ::unlinkat(directoryFd, name.c_str(), 0) == 0;
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool linkFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str()) == 0;
}

// FAT, the page's storage, some network mounts; or links to others' files forbidden.
bool linkingUnsupported(int code) {
  return code == EMLINK || code == EPERM || code == EXDEV || code == ENOSYS || code == ENOTSUP ||
         code == EOPNOTSUPP;
}

bool writingRefused(const std::filesystem::path& path) {
  // AT_EACCESS asks for the effective user, as a real open would; faccessat alone asks for the
  // real one. A missing file is not a refusal.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
  return errno == EACCES || errno == EPERM || errno == EROFS;
}

void giveOwnerAndPermissions(int fd, const FileStatus& old) {
  // The owner first, then the mode, which a change of owner may clear bits of.
  if (::fchown(fd, static_cast<uid_t>(old.owner), static_cast<gid_t>(old.group)) != 0) {
    // Not ours to give away: the file becomes this user's, as any new file would.
  }
  ::fchmod(fd, static_cast<mode_t>(old.permissions));
}

void syncDirectory(const std::filesystem::path& directory) {
  const int fd = openRetrying(directoryName(directory), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::vector<std::string> entriesOf(int directoryFd) {
  std::vector<std::string> names;
  const int own = ::dup(directoryFd);  // the listing closes its own descriptor
  if (own < 0) return names;
  DIR* entries = ::fdopendir(own);
  if (entries == nullptr) {
    ::close(own);
    return names;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(entries);
  return names;
}

// The lock belongs to the open directory, not the descriptor number, so closing the duplicate
// entriesOf makes does not release it.
Locking tryLockDirectory(int directoryFd) {
  for (;;) {
    if (::flock(directoryFd, LOCK_EX | LOCK_NB) == 0) return Locking::Locked;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Locking::Busy : Locking::Unsupported;
  }
}

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

std::uint32_t effectiveUser() { return static_cast<std::uint32_t>(::geteuid()); }

struct FileSizeSignalIgnored::Previous {
  struct sigaction action {};
};

// By default, SIGXFSZ kills a process that writes past its file size limit; ignored, the write
// fails with EFBIG instead. The setting is process-wide.
FileSizeSignalIgnored::FileSizeSignalIgnored() : previous_(std::make_unique<Previous>()) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // A null previous_ tells the destructor there is nothing to put back.
  if (::sigaction(SIGXFSZ, &ignore, &previous_->action) != 0) previous_.reset();
}

FileSizeSignalIgnored::~FileSizeSignalIgnored() {
  if (previous_) ::sigaction(SIGXFSZ, &previous_->action, nullptr);
}

}  // namespace tv::platform
