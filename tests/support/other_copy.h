#pragma once
// Another copy of the game writing in the same directory, for the tests of the lock wait: a
// child process that holds the directory's lock for a while, then ends.

#include <sys/types.h>

#include <chrono>
#include <filesystem>

namespace tv::testing {

class OtherCopyWriting {
 public:
  // Returns once the child holds the lock; it lets go after `hold`.
  OtherCopyWriting(const std::filesystem::path& directory, std::chrono::milliseconds hold);
  ~OtherCopyWriting();  // waits for the child's end
  OtherCopyWriting(const OtherCopyWriting&) = delete;
  OtherCopyWriting& operator=(const OtherCopyWriting&) = delete;

  bool holding() const { return holding_; }

 private:
  pid_t child_ = -1;
  bool holding_ = false;
};

}  // namespace tv::testing
