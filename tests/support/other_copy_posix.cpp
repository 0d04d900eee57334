/*
 * Runs the lock holder as a forked child whose one-byte answer on a pipe ends the constructor's
 * wait. The lock lives as long as the child, whether it sleeps out the hold or is killed, and the
 * destructor reaps it either way.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "support/other_copy.h"

namespace tv::testing {

struct OtherCopyWriting::Process {
  pid_t child = -1;
};

OtherCopyWriting::OtherCopyWriting(const std::filesystem::path& directory,
                                   std::chrono::milliseconds hold)
    : process_(std::make_unique<Process>()) {
  int ready[2];
  if (::pipe(ready) != 0) return;
  process_->child = ::fork();
  if (process_->child == 0) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    const char locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
    if (::write(ready[1], &locked, 1) != 1) _exit(1);
    std::this_thread::sleep_for(hold);
    _exit(0);
  }
  ::close(ready[1]);
  char locked = 0;
  holding_ = process_->child > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 1;
  ::close(ready[0]);
}

void OtherCopyWriting::kill() {
  // The guard matters: after a failed fork the -1 would make ::kill signal every process it may.
  if (process_->child > 0) ::kill(process_->child, SIGKILL);
}

OtherCopyWriting::~OtherCopyWriting() {
  if (process_->child > 0) ::waitpid(process_->child, nullptr, 0);
}

}  // namespace tv::testing
