#include "console/files/commit_backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string_view>

#include "console/files/directory_lock.h"
#include "console/files/text_file.h"

namespace tv {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyChunk = 4096;

int openRetrying(const fs::path& path, int flags, mode_t mode = 0666) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// As for every write: a missing directory is no "File not found".
FileError writeError(int code) {
  const FileError error = fileErrorFromErrno(code);
  return error == FileError::NotFound ? FileError::AccessError : error;
}

// Linking failed only because this file system does not link (FAT, the web page's storage,
// some network mounts; or links to others' files forbidden): a copy does instead.
bool linkingUnsupported(int code) {
  return code == EMLINK || code == EPERM || code == EXDEV || code == ENOSYS || code == ENOTSUP ||
         code == EOPNOTSUPP;
}

bool copyBytes(int in, int out) {
  char buffer[kCopyChunk];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    std::string_view bytes(buffer, static_cast<std::size_t>(got));
    while (!bytes.empty()) {
      const ssize_t put = ::write(out, bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        if (put == 0) errno = EIO;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }
}

// A copy of `from` at the new name `to`, with its mode, on the disk.
std::optional<FileError> copyFile(const fs::path& from, const fs::path& to) {
  const int in = openRetrying(from, O_RDONLY | O_NONBLOCK);
  if (in < 0) return writeError(errno);
  struct stat status {};
  if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int code = errno;
    ::close(in);
    return S_ISREG(status.st_mode) ? writeError(code) : FileError::AccessError;
  }
  const int out = openRetrying(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, status.st_mode & 0777);
  if (out < 0) {
    const int code = errno;
    ::close(in);
    return writeError(code);
  }
  const bool copied = copyBytes(in, out) && ::fsync(out) == 0;
  const int code = errno;
  ::close(in);
  if (::close(out) != 0 || !copied) {
    ::unlink(to.c_str());
    return writeError(copied ? errno : code);
  }
  return std::nullopt;
}

// A second name for the file at `from`: a hard link, or a copy.
std::optional<FileError> duplicate(const fs::path& from, const fs::path& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return std::nullopt;
  if (!linkingUnsupported(errno)) return writeError(errno);
  return copyFile(from, to);
}

bool sameFile(const fs::path& one, const fs::path& other) {
  struct stat first {};
  struct stat second {};
  return ::lstat(one.c_str(), &first) == 0 && ::lstat(other.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The target as its backup keeps it: a fresh name for the kept file, renamed over the
// target (the backup itself stays until the whole set is back), or no file where it had
// none. A target already the kept file stays as it is.
std::optional<FileError> putBack(const fs::path& target, const fs::path& backup, bool absent) {
  if (absent) {
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) return writeError(errno);
    return std::nullopt;
  }
  if (sameFile(target, backup)) return std::nullopt;
  const fs::path temporary =
      target.parent_path() / temporaryNameFor(target.filename().string(), nextFileSerial());
  if (const auto error = duplicate(backup, temporary)) return error;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return writeError(code);
  }
  return std::nullopt;
}

struct FoundBackup {
  std::string entry;
  BackupName name;
};

// The regular files of the backup form in the directory, by the commit they belong to.
// Only those of this user or of the directory's owner count: in a directory others may write
// in too (a shared one with the sticky bit), a file planted at a backup's name must not make
// the game remove or replace a file of the player's.
std::map<std::string, std::vector<FoundBackup>> backupsIn(const fs::path& directory) {
  std::map<std::string, std::vector<FoundBackup>> commits;
  int fd = -1;
  do {
    fd = ::open(directory.empty() ? "." : directory.c_str(),
                O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return commits;
  struct stat owner {};
  DIR* entries = ::fstat(fd, &owner) == 0 ? ::fdopendir(fd) : nullptr;
  if (entries == nullptr) {
    ::close(fd);
    return commits;
  }
  while (const dirent* entry = ::readdir(entries)) {
    std::optional<BackupName> name = parseBackupName(entry->d_name);
    if (!name) continue;
    struct stat status {};
    if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode) ||
        (status.st_uid != ::geteuid() && status.st_uid != owner.st_uid)) {
      continue;
    }
    commits[name->commit].push_back({entry->d_name, std::move(*name)});
  }
  ::closedir(entries);  // closes fd too
  return commits;
}

// Every backup of the commit there, each of its own target and of one count.
bool complete(const std::vector<FoundBackup>& backups) {
  const std::size_t count = backups.front().name.count;
  if (backups.size() != count) return false;
  for (std::size_t i = 0; i < backups.size(); ++i) {
    if (backups[i].name.count != count) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (backups[j].name.target == backups[i].name.target) return false;
    }
  }
  return true;
}

}  // namespace

void syncDirectory(const fs::path& directory) {
  const int fd = openRetrying(directory.empty() ? "." : directory, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

CommitBackup::CommitBackup(const fs::path& directory, std::size_t count)
    : directory_(directory), count_(count), serial_(nextFileSerial()) {}

std::optional<FileError> CommitBackup::keep(const fs::path& target) {
  struct stat status {};
  bool absent = false;
  if (::lstat(target.c_str(), &status) != 0) {
    if (errno != ENOENT) return writeError(errno);
    absent = true;
  }
  const fs::path backup =
      directory_ / backupNameFor(target.filename().string(), serial_, count_, absent);
  if (absent) {
    const int fd = openRetrying(backup, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) return writeError(errno);
    ::close(fd);
  } else if (const auto error = duplicate(target, backup)) {
    return error;
  }
  kept_.push_back({target, backup, absent});
  return std::nullopt;
}

std::optional<FileError> CommitBackup::restore() {
  for (const Kept& kept : kept_) {
    if (const auto error = putBack(kept.target, kept.backup, kept.absent)) return error;
  }
  syncDirectory(directory_);
  dropAll();
  return std::nullopt;
}

void CommitBackup::dropFirst() {
  if (kept_.empty()) return;
  ::unlink(kept_.front().backup.c_str());
  kept_.erase(kept_.begin());
}

void CommitBackup::dropAll() {
  while (!kept_.empty()) dropFirst();
}

void settleKilledCommits(const fs::path& directory) {
  bool changed = false;
  for (const auto& [commit, backups] : backupsIn(directory)) {
    if (complete(backups)) {
      bool restored = true;
      for (const FoundBackup& backup : backups) {
        restored = restored && !putBack(directory / backup.name.target, directory / backup.entry,
                                        backup.name.absent);
      }
      if (!restored) continue;  // kept for the next try: the set is not whole yet
      syncDirectory(directory);
    }
    for (const FoundBackup& backup : backups) ::unlink((directory / backup.entry).c_str());
    changed = true;
  }
  if (changed) syncDirectory(directory);
}

}  // namespace tv
