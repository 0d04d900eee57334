#pragma once
// What the screen says while a write waits for another copy of the game to finish its own
// (two terminals sharing one directory of files): without it, a save that waits its few
// seconds would look like a game that hangs.

#include <string_view>

#include "console/console.h"
#include "console/files/directory_lock.h"

namespace tv {

// In the words of the game's other file messages.
inline constexpr std::string_view kLockWaitText = "Waiting for files in use by another copy";

// While it stands, a write that has waited a moment for another copy's lock says so on
// `row` of the screen (from column 1, in the current colour), shown at once; the row is
// blank again when the wait is over, and the cursor where it was.
class LockWaitNotice {
 public:
  LockWaitNotice(Console& console, int row);
  ~LockWaitNotice();
  LockWaitNotice(const LockWaitNotice&) = delete;
  LockWaitNotice& operator=(const LockWaitNotice&) = delete;

 private:
  LockWaitObserver previous_;
};

}  // namespace tv
