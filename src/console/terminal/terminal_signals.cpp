#include "console/terminal/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

namespace tv {

namespace {

// What the handlers share with the game: flags, a self-pipe and what puts the terminal back.

volatile std::sig_atomic_t gEndSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gStopAsked = 0;
int gWakePipe[2] = {-1, -1};
termios gSavedModes{};
char gRestoreBytes[256]{};
std::size_t gRestoreLength = 0;
int gRestoreOutput = STDOUT_FILENO;

// Every signal whose default action ends the process, apart from the crashes below: each
// one unwinds the game so that the terminal is restored, then ends it with its own status.
// The last three are not on every system (the BSDs and macOS lack some of them).
// clang-format off
constexpr std::array kEndingSignals = {
    SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2,   SIGALRM, SIGPIPE,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// clang-format on
// Faults: the terminal is put back in the handler itself, for the game cannot go on.
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

struct sigaction gPreviousActions[NSIG] {};
bool gInstalled[NSIG]{};

void wakeUp() {
  const int saved = errno;
  const char byte = 1;
  if (write(gWakePipe[1], &byte, 1) < 0) {
    // A full pipe already wakes the reader.
  }
  errno = saved;
}

void onEndingSignal(int signal) {
  if (gEndSignal == 0) gEndSignal = signal;
  wakeUp();
}

void onWindowChange(int) {
  gResized = 1;
  wakeUp();
}

void onStopSignal(int) {
  gStopAsked = 1;
  wakeUp();
}

// The bytes that put the terminal back, as far as the terminal takes them within a short
// wait: one that has stopped reading must not keep a crashed game from ending.
void writeRestoreBytes() {
  constexpr int kWaits = 5;
  constexpr int kWaitMs = 10;
  const char* bytes = gRestoreBytes;
  std::size_t left = gRestoreLength;
  for (int waits = 0; left > 0 && waits < kWaits;) {
    const ssize_t written = write(gRestoreOutput, bytes, left);
    if (written > 0) {
      bytes += written;
      left -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{gRestoreOutput, POLLOUT, 0};
      poll(&output, 1, kWaitMs);
      ++waits;
    } else {
      return;
    }
  }
}

// A crash: put the terminal back with async-signal-safe calls only (the modes at once, not
// once the output has drained), then let the signal do what it would have done (a fault
// re-executes into the previous handler, a sent signal is raised again).
void onFatalSignal(int signal, siginfo_t* info, void*) {
  const int saved = errno;
  writeRestoreBytes();
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  sigaction(signal, &gPreviousActions[signal], nullptr);
  errno = saved;
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void installHandler(int signal, struct sigaction action) {
  sigemptyset(&action.sa_mask);
  if (sigaction(signal, &action, &gPreviousActions[signal]) == 0) gInstalled[signal] = true;
}

// A signal the game was started with ignored (nohup, a parent that ignores SIGPIPE) stays
// ignored.
void installEndingHandler(int signal, const struct sigaction& action) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  installHandler(signal, action);
}

void installSignalHandlers() {
  struct sigaction action {};
  // poll() still wakes: it is never restarted (and the game's writes never block).
  action.sa_flags = SA_RESTART;
  action.sa_handler = onEndingSignal;
  for (const int signal : kEndingSignals) installEndingHandler(signal, action);
#if defined(SIGRTMIN) && defined(SIGRTMAX)  // real-time signals: not on every system
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) installEndingHandler(signal, action);
#endif
  // After a change of size, or a stop and continue (the shell may have used the screen and
  // the modes meanwhile), the modes are set again and the picture is drawn afresh.
  action.sa_handler = onWindowChange;
  installHandler(SIGWINCH, action);
  installHandler(SIGCONT, action);
  // A stop (kill -TSTP; in raw mode Ctrl+Z is a key) waits for the game's next wait, which
  // gives the terminal back before the process stops.
  action.sa_handler = onStopSignal;
  installEndingHandler(SIGTSTP, action);
  struct sigaction fatal {};
  fatal.sa_sigaction = onFatalSignal;
  fatal.sa_flags = SA_SIGINFO;
  for (const int signal : kFatalSignals) installHandler(signal, fatal);
}

void restoreSignalHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (gInstalled[signal]) sigaction(signal, &gPreviousActions[signal], nullptr);
    gInstalled[signal] = false;
  }
}

void closeWakePipe() {
  for (int& end : gWakePipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}

// pipe() and fcntl() rather than pipe2(), which not every system has; the game starts no
// other program meanwhile, so the moment without close-on-exec does not matter.
void openWakePipe() {
  if (pipe(gWakePipe) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  for (const int end : gWakePipe) {
    if (fcntl(end, F_SETFD, FD_CLOEXEC) != 0 ||
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK) != 0) {
      const int error = errno;
      closeWakePipe();
      throw std::system_error(error, std::generic_category(), "pipe");
    }
  }
}

void drainWakePipe() {
  char bytes[64];
  while (read(gWakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

bool saveTerminalModes() { return tcgetattr(STDIN_FILENO, &gSavedModes) == 0; }

// At once, not once the output has drained: a terminal that has stopped reading would keep
// the game from ending (what was written is already processed under the game's modes).
void restoreTerminalModes() { tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes); }

void setCrashRestoreBytes(std::string_view bytes) {
  gRestoreLength = std::min(bytes.size(), sizeof gRestoreBytes);
  std::memcpy(gRestoreBytes, bytes.data(), gRestoreLength);
}

void setCrashRestoreOutput(int descriptor) { gRestoreOutput = descriptor; }

void startSignalHandling() {
  openWakePipe();
  installSignalHandlers();
}

void stopSignalHandling() {
  restoreSignalHandlers();
  closeWakePipe();
}

int endingSignal() { return gEndSignal; }

void endAs(int signal) {
  if (gEndSignal == 0) gEndSignal = signal;
}

bool endingKeepsGame() { return gEndSignal == SIGHUP || gEndSignal == SIGTERM; }

bool takeWindowChange() {
  if (gResized == 0) return false;
  gResized = 0;
  return true;
}

bool takeStopRequest() {
  if (gStopAsked == 0) return false;
  gStopAsked = 0;
  return true;
}

// The stop's own default action, so that the shell sees the job stopped as usual; the
// handler is back once the process continues (at once, in a group the kernel will not stop).
void stopProcess() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction handler {};
  if (sigaction(SIGTSTP, &stop, &handler) != 0) return;
  raise(SIGTSTP);
  sigaction(SIGTSTP, &handler, nullptr);
}

void markWindowChanged() { gResized = 1; }

bool windowChanged() { return gResized != 0; }

int wakeDescriptor() { return gWakePipe[0]; }

void drainWakeUps() { drainWakePipe(); }

}  // namespace tv
