#include "console/files/commit_backup.h"

#include <cerrno>
#include <map>
#include <string_view>

#include "console/files/directory_lock.h"
#include "console/files/text_file.h"
#include "console/platform/file_calls.h"

namespace tv {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyChunk = 4096;

// As for every write: a missing directory is no "File not found".
FileError writeError(int code) {
  const FileError error = fileErrorFromErrno(code);
  return error == FileError::NotFound ? FileError::AccessError : error;
}

bool copyBytes(int in, int out) {
  char buffer[kCopyChunk];
  for (;;) {
    const long got = platform::readSome(in, buffer, sizeof buffer);
    if (got < 0) return false;
    if (got == 0) return true;
    if (!platform::writeAll(out, std::string_view(buffer, static_cast<std::size_t>(got)))) {
      return false;
    }
  }
}

// A copy of `from` at the new name `to`, with its mode, on the disk.
std::optional<FileError> copyFile(const fs::path& from, const fs::path& to) {
  const int in = platform::openForReading(from);
  if (in < 0) return writeError(errno);
  const std::optional<platform::FileStatus> status = platform::statusOf(in);
  if (!status || status->kind != platform::FileKind::Regular) {
    platform::closeFile(in);
    return FileError::AccessError;
  }
  const int out = platform::createNewFile(to, status->permissions);
  if (out < 0) {
    const int code = errno;
    platform::closeFile(in);
    return writeError(code);
  }
  const bool copied = copyBytes(in, out) && platform::syncFile(out);
  const int code = errno;
  platform::closeFile(in);
  if (!platform::closeFile(out) || !copied) {
    platform::removeFile(to);
    return writeError(copied ? errno : code);
  }
  return std::nullopt;
}

// A second name for the file at `from`: a hard link, or a copy.
std::optional<FileError> duplicate(const fs::path& from, const fs::path& to) {
  if (platform::linkFile(from, to)) return std::nullopt;
  if (!platform::linkingUnsupported(errno)) return writeError(errno);
  return copyFile(from, to);
}

bool sameFile(const fs::path& one, const fs::path& other) {
  const std::optional<platform::FileStatus> first = platform::linkStatusAt(one);
  const std::optional<platform::FileStatus> second = platform::linkStatusAt(other);
  return first && second && first->sameFileAs(*second);
}

// The target as its backup keeps it: a fresh name for the kept file, renamed over the
// target (the backup itself stays until the whole set is back), or no file where it had
// none. A target already the kept file stays as it is.
std::optional<FileError> putBack(const fs::path& target, const fs::path& backup, bool absent) {
  if (absent) {
    if (!platform::removeFile(target) && errno != ENOENT) return writeError(errno);
    return std::nullopt;
  }
  if (sameFile(target, backup)) return std::nullopt;
  const fs::path temporary =
      target.parent_path() / temporaryNameFor(target.filename().string(), nextFileSerial());
  if (const auto error = duplicate(backup, temporary)) return error;
  if (!platform::renameFile(temporary, target)) {
    const int code = errno;
    platform::removeFile(temporary);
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
  const int fd = platform::openDirectory(directory);
  if (fd < 0) return commits;
  const std::optional<platform::FileStatus> owner = platform::statusOf(fd);
  const std::vector<std::string> entries =
      owner ? platform::entriesOf(fd) : std::vector<std::string>();
  for (const std::string& entry : entries) {
    std::optional<BackupName> name = parseBackupName(entry);
    if (!name) continue;
    const std::optional<platform::FileStatus> status = platform::linkStatusIn(fd, entry);
    if (!status || status->kind != platform::FileKind::Regular ||
        (status->owner != platform::effectiveUser() && status->owner != owner->owner)) {
      continue;
    }
    commits[name->commit].push_back({entry, std::move(*name)});
  }
  platform::closeFile(fd);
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

void syncDirectory(const fs::path& directory) { platform::syncDirectory(directory); }

CommitBackup::CommitBackup(const fs::path& directory, std::size_t count)
    : directory_(directory), count_(count), serial_(nextFileSerial()) {}

std::optional<FileError> CommitBackup::keep(const fs::path& target) {
  bool absent = false;
  if (!platform::linkStatusAt(target)) {
    if (errno != ENOENT) return writeError(errno);
    absent = true;
  }
  const fs::path backup =
      directory_ / backupNameFor(target.filename().string(), serial_, count_, absent);
  if (absent) {
    const int fd = platform::createNewFile(backup, 0600);
    if (fd < 0) return writeError(errno);
    platform::closeFile(fd);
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
  platform::removeFile(kept_.front().backup);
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
    for (const FoundBackup& backup : backups) platform::removeFile(directory / backup.entry);
    changed = true;
  }
  if (changed) syncDirectory(directory);
}

}  // namespace tv
