/*
 * Installs a lock-wait observer for the lifetime of an object and puts the earlier one back at its
 * end, so nested notices must end in reverse order.
 */
#include "game/lock_wait_notice.h"

#include <string>
#include <utility>

namespace tv {

namespace {

void drawNotice(Console& console, int row, bool waiting) {
  const int cursorRow = console.row();
  const int cursorColumn = console.column();
  console.locate(row, 1);
  console.printText(waiting ? std::string(kLockWaitText) : std::string(kLockWaitText.size(), ' '));
  console.locate(cursorRow, cursorColumn);
  if (waiting) console.showNow();
}

}  // namespace

// The observer holds a reference to the console, which must therefore outlive this object.
LockWaitNotice::LockWaitNotice(Console& console, int row)
    : previous_(
          observeLockWaits([&console, row](bool waiting) { drawNotice(console, row, waiting); })) {}

LockWaitNotice::~LockWaitNotice() { observeLockWaits(std::move(previous_)); }

}  // namespace tv
