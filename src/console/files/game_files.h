#pragma once
// The game's files as one object, owned by the game (Game::files): the directory of the
// saves, the directory of the best player's record (the same one, or one the players of an
// installed game share), and what every write of them goes through: the observer told of
// each commit (the page keeps the files in the browser's storage too), and, for the tests of
// failed and killed writes, a fault at each step. Every transaction of the game's files is
// opened here, and makes its own writers, so nothing is found by a directory's spelling.

#include <filesystem>
#include <utility>

#include "console/files/text_file.h"

namespace tv {

class GameFiles {
 public:
  // The saves and the record in one directory (the current one by default).
  GameFiles(std::filesystem::path directory = ".")  // NOLINT(google-explicit-constructor)
      : saves_(directory), record_(std::move(directory)) {}
  GameFiles(std::filesystem::path saves, std::filesystem::path record, FileHooks hooks = {})
      : saves_(std::move(saves)), record_(std::move(record)), hooks_(std::move(hooks)) {}

  const std::filesystem::path& saves() const { return saves_; }
  const std::filesystem::path& record() const { return record_; }

  // Writes to the saves' or the record's directory that take effect together.
  FileTransaction savesTransaction() const { return FileTransaction(saves_, kLockWait, hooks_); }
  FileTransaction recordTransaction() const { return FileTransaction(record_, kLockWait, hooks_); }

  // Told of every commit that put files in place (see CommitObserver).
  void observeCommits(CommitObserver observer) { hooks_.observer = observer; }

 private:
  std::filesystem::path saves_;
  std::filesystem::path record_;
  FileHooks hooks_;
};

}  // namespace tv
