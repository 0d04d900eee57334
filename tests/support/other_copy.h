#pragma once
// Another copy of the game writing in the same directory, for the tests of the lock wait: a
// process of its own that holds the directory's lock for a while, then ends (a child on
// POSIX, other_copy_posix.cpp; on Windows the helper torvenkas_other_copy.exe beside the
// tests, other_copy_windows.cpp, taking the game's own lock).

#include <chrono>
#include <filesystem>
#include <memory>

namespace tv::testing {

class OtherCopyWriting {
 public:
  // Returns once the other process holds the lock (or has failed to); it lets go after `hold`.
  OtherCopyWriting(const std::filesystem::path& directory, std::chrono::milliseconds hold);
  ~OtherCopyWriting();  // waits for the other process's end
  OtherCopyWriting(const OtherCopyWriting&) = delete;
  OtherCopyWriting& operator=(const OtherCopyWriting&) = delete;

  bool holding() const { return holding_; }
  // Ends the other process at once, as a kill would, its lock with it.
  void kill();

 private:
  struct Process;
  std::unique_ptr<Process> process_;
  bool holding_ = false;
};

}  // namespace tv::testing
