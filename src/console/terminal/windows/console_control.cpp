#include "console/terminal/windows/console_control.h"

#include <windows.h>

#include <atomic>

namespace tv::console_control {

namespace {

// Windows ends a process about five seconds after a close (and at logoff or shutdown)
// whatever its handler does; the game is given four of them to keep its game.
constexpr DWORD kEndingWaitMs = 4000;

std::atomic<int> gBreaks{0};
std::atomic<bool> gEnding{false};
HANDLE gWake = nullptr;      // auto-reset: one wake-up a control event
HANDLE gFinished = nullptr;  // manual-reset: set once, the program is done

BOOL WINAPI onControlEvent(DWORD event) { return handleControlEvent(event) ? TRUE : FALSE; }

}  // namespace

bool handleControlEvent(unsigned long event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      gBreaks.fetch_add(1);
      SetEvent(gWake);
      return true;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      gEnding.store(true);
      SetEvent(gWake);
      WaitForSingleObject(gFinished, kEndingWaitMs);
      return true;
    default: return false;
  }
}

void start() {
  if (gWake == nullptr) gWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (gFinished == nullptr) gFinished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(onControlEvent, TRUE);
}

void stop() { SetConsoleCtrlHandler(onControlEvent, FALSE); }

void* wakeEvent() { return gWake; }

int takeBreaks() { return gBreaks.exchange(0); }

bool ending() { return gEnding.load(); }

void finished() {
  if (gFinished != nullptr) SetEvent(gFinished);
}

}  // namespace tv::console_control
