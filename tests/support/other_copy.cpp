/*
 * Forks a child that locks the directory, sends one byte down a pipe to say whether it got the
 * lock, sleeps for the hold and exits. The constructor waits for that byte, and the destructor
 * reaps the child.
 */
#include "support/other_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace tv::testing {

OtherCopyWriting::OtherCopyWriting(const std::filesystem::path& directory,
                                   std::chrono::milliseconds hold) {
  int ready[2];
  if (::pipe(ready) != 0) return;
  child_ = ::fork();
  if (child_ == 0) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // LOCK_NB makes a lock already taken a reported 0 instead of a wait.
    const char locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
    if (::write(ready[1], &locked, 1) != 1) _exit(1);
    std::this_thread::sleep_for(hold);
    _exit(0);
  }
  ::close(ready[1]);
  char locked = 0;
  holding_ = child_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 1;
  ::close(ready[0]);
}

OtherCopyWriting::~OtherCopyWriting() {
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
}

}  // namespace tv::testing
