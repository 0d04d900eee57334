#pragma once
// A commit that puts several files in place keeps each target's old file reachable under a
// backup name until all of its renames are done: a rename that fails puts the files already
// renamed back as they were, and a commit killed half-way leaves its backups, from which the
// next write or read of the directory puts the whole set back. So files that belong
// together (a save and its title) are always the old set or the new one, never one of each.
//
// The backups of one commit carry its count of files. All of them there means the renames
// may have begun: every target goes back to its backup. Some of them missing means the
// commit had not yet begun its renames (it was still keeping) or had finished them (it was
// dropping): the targets are whole either way, and the rest of the backups go.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tv {

enum class FileError;

class CommitBackup {
 public:
  // The backups of a commit of `count` files to `directory`.
  CommitBackup(const std::filesystem::path& directory, std::size_t count);

  // Keeps the file now at `target`: a hard link to it, or a copy where the file system has
  // no links; an empty file of the absent form when there is none. Why it cannot be kept.
  [[nodiscard]] std::optional<FileError> keep(const std::filesystem::path& target);
  // Every target as it was kept, then the backups dropped. When a target cannot be put
  // back, its error, and the backups stay for the next settle.
  [[nodiscard]] std::optional<FileError> restore();
  // Drops the backup kept first of those left (after the renames, one by one).
  void dropFirst();
  // Drops every backup left (nothing was renamed yet).
  void dropAll();
  bool empty() const { return kept_.empty(); }

 private:
  struct Kept {
    std::filesystem::path target;
    std::filesystem::path backup;
    bool absent;
  };
  std::filesystem::path directory_;
  std::size_t count_;
  unsigned serial_;
  std::vector<Kept> kept_;
};

// Makes finished renames and removals last through a power cut; a directory that cannot be
// synced still holds them, so its failure is passed over.
void syncDirectory(const std::filesystem::path& directory);

// Puts back, or tidies away, what commits killed half-way left in the directory (see above).
// The caller holds the directory's lock, so no other copy is committing meanwhile.
void settleKilledCommits(const std::filesystem::path& directory);

}  // namespace tv
