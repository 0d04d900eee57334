#include "console/terminal/tty_session.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "console/terminal.h"
#include "console/terminal/keyboard_protocol.h"
#include "console/terminal/screen_writer.h"
#include "console/terminal/terminal_signals.h"

namespace tv {

namespace {

using Clock = std::chrono::steady_clock;

// How long the terminal is given to take the bytes that give it back: a terminal that does
// not read then is not waited for, so that the game still ends at once.
constexpr int kGiveBackWaitMs = 50;
// CAN: ends an escape sequence that a cut-short picture left unfinished.
constexpr std::string_view kCancelSequence = "\x18";

TtySession* gActiveSession = nullptr;

void giveBackAtExit() {
  if (gActiveSession != nullptr) gActiveSession->giveBack();
}

// The player's locale decides how glyphs are drawn and keys decoded; a bare C locale (an
// unset LANG, common in containers) falls back to UTF-8. Numbers are always C.
void setUpLocale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  std::setlocale(LC_NUMERIC, "C");
}

// The terminal has gone away: end as a hang-up would.
[[noreturn]] void endAsHangUp() {
  endAs(SIGHUP);
  TtySession::throwIfEnded();
  throw TerminalHungUp{};
}

// An ending that keeps the game lets a pause or a picture under way go no further, but is
// only reported at the next wait for a key, where the game's state is whole.
bool cutShortToKeepGame() { return endingSignal() != 0 && endingKeepsGame(); }

}  // namespace

TtySession::TtySession() {
  setUpLocale();
  if (!saveTerminalModes()) throw std::runtime_error("the game needs a terminal");
}

TtySession::~TtySession() { giveBack(); }

void TtySession::take(const TerminalDescription& description) {
  restore_.resetAttributes = description.resetAttributes;
  restore_.showCursor = description.showCursor;
  restore_.cursorAddress = description.cursorAddress;
  restore_.keypadOff = description.keypadOff;
  restore_.leaveScreen = description.leaveScreen;
  takeBytes_ = takeScreenBytes(description);
  startSignalHandling();
  openOutput();
  setCrashRestoreOutput(output_);
  setRawModes();
  taken_ = true;
  gActiveSession = this;
  static const bool registered = std::atexit(giveBackAtExit) == 0;
  (void)registered;
  setCrashRestoreBytes(giveBackBytes());
  // A signal this early ends the game at its first wait, not in the middle of setting up.
  if (writeAll(takeBytes_, -1)) askKeyboardProtocol();
}

// Where the terminal answers that it speaks the keyboard protocol, its "disambiguate" flag is
// pushed (and taken again after a stop, with the screen), so that Esc needs no wait. The wait
// for the answers ends with the device attributes, which every terminal sends, or after a
// short bound; a signal ends it too, and is seen at the first wait as always.
void TtySession::askKeyboardProtocol() {
  if (!writeAll(kKeyboardProtocolQuery, kKeyboardQueryWaitMs)) return;
  KeyboardQueryAnswers answers;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kKeyboardQueryWaitMs);
  while (!answers.finished() && readAnswers(answers, millisecondsUntil(deadline))) {
  }
  typedAtStart_ = answers.takeTyped();
  if (!answers.protocolThere()) return;
  keyboardFlagPushed_ = true;
  takeBytes_ += kPushDisambiguate;
  setCrashRestoreBytes(giveBackBytes());
  writeAll(kPushDisambiguate, -1);
}

// One read of what the terminal sends within `timeoutMs`; false once the wait is to end: the
// time is up, a signal came (left in the self-pipe for the first wait), or the terminal has
// gone away.
bool TtySession::readAnswers(KeyboardQueryAnswers& answers, int timeoutMs) {
  if (timeoutMs == 0) return false;
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
  if (poll(watched, 2, timeoutMs) <= 0 || watched[1].revents != 0) return false;
  if ((watched[0].revents & POLLIN) == 0) return false;
  char bytes[256];
  const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (got <= 0) return false;
  answers.feed(std::string_view(bytes, static_cast<std::size_t>(got)));
  return true;
}

std::string TtySession::takeKeysTypedAtStart() { return std::exchange(typedAtStart_, {}); }

// What gives the screen back, the cursor left on the window's bottom row where there is no
// alternate screen to leave. The keyboard protocol's flag goes first: it was pushed onto the
// stack of the screen it is popped from.
std::string TtySession::giveBackBytes() const {
  std::string bytes(keyboardFlagPushed_ ? kPopKeyboardFlags : "");
  return bytes + giveBackScreenBytes(restore_, windowSize().rows);
}

void TtySession::giveBack() {
  if (!taken_) return;
  taken_ = false;
  gActiveSession = nullptr;
  std::string bytes(writeCut_ ? kCancelSequence : "");
  bytes += giveBackBytes();
  writeAll(bytes, kGiveBackWaitMs);
  restoreTerminalModes();
  setCrashRestoreOutput(STDOUT_FILENO);
  closeOutput();
  stopSignalHandling();
}

// Raw: every byte as typed (all eight bits), none echoed, none turned into a signal or flow
// control, Enter as CR, and a line feed written that only moves down.
void TtySession::setRawModes() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | BRKINT | PARMRK | ISTRIP);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

// The tty is opened again for writing, so that a write that would block returns instead
// (and a signal can end the wait) without changing the flags the shell shares with stdout.
// Where it cannot be opened again, stdout itself does not block until the game gives it back.
void TtySession::openOutput() {
  const char* name = ttyname(STDOUT_FILENO);
  output_ = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  ownOutput_ = output_ >= 0;
  if (ownOutput_) return;
  output_ = STDOUT_FILENO;
  savedOutputFlags_ = fcntl(STDOUT_FILENO, F_GETFL);
  if (savedOutputFlags_ >= 0) fcntl(STDOUT_FILENO, F_SETFL, savedOutputFlags_ | O_NONBLOCK);
}

void TtySession::closeOutput() {
  if (ownOutput_) close(output_);
  if (savedOutputFlags_ >= 0) fcntl(STDOUT_FILENO, F_SETFL, savedOutputFlags_);
  output_ = -1;
  ownOutput_ = false;
  savedOutputFlags_ = -1;
}

WindowSize TtySession::windowSize() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return {};
  }
  return {size.ws_row, size.ws_col};
}

// After a stop and continue the shell may have set its own modes: the game's are set again.
bool TtySession::takeWindowChange() {
  if (!tv::takeWindowChange()) return false;
  setRawModes();
  setCrashRestoreBytes(giveBackBytes());
  return true;
}

void TtySession::write(std::string_view bytes) {
  if (!writeAll(bytes, -1)) {
    writeCut_ = true;
    if (!cutShortToKeepGame()) throw ProgramEnded{};
  }
}

// Every byte, whatever the terminal takes at a time; false when an ending signal (or, with
// a timeout, the time) came first.
bool TtySession::writeAll(std::string_view bytes, int timeoutMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!bytes.empty()) {
    const ssize_t written = ::write(output_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return true;  // gone
    // The signal's wake-up may have been taken by an earlier wait.
    if (timeoutMs < 0 && endingSignal() != 0) return false;
    pollfd watched[2] = {{output_, POLLOUT, 0}, {wakeDescriptor(), POLLIN, 0}};
    const int wait = timeoutMs < 0 ? -1 : millisecondsUntil(deadline);
    const int ready = poll(watched, 2, wait);
    if (ready == 0) return false;
    if ((watched[1].revents & POLLIN) != 0) drainWakeUps();
    if (timeoutMs < 0 && endingSignal() != 0) return false;
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  }
  return true;
}

bool TtySession::inputWaiting() {
  pollfd watched{STDIN_FILENO, POLLIN, 0};
  return poll(&watched, 1, 0) > 0 && watched.revents != 0;
}

// Sleeps until a key, a signal or a window change arrives, or the time is up: the waiting
// game uses no CPU.
bool TtySession::waitForInput(int timeoutMs) {
  throwIfEnded();
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeoutMs);
  if (ready < 0) {
    if (errno == EINTR) return false;
    throw std::system_error(errno, std::generic_category(), "poll");
  }
  if ((watched[1].revents & POLLIN) != 0) drainWakeUps();
  throwIfEnded();
  // What poll saw is old after a stop: the shell may have read those bytes meanwhile.
  if (stopIfAsked()) return false;
  const short input = watched[0].revents;
  if ((input & POLLIN) != 0) return true;
  if ((input & (POLLHUP | POLLERR | POLLNVAL)) != 0) endAsHangUp();
  return false;
}

std::size_t TtySession::read(char* bytes, std::size_t size) {
  const ssize_t got = ::read(STDIN_FILENO, bytes, size);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  if (got <= 0) endAsHangUp();
  return static_cast<std::size_t>(got);
}

void TtySession::discardInput() { tcflush(STDIN_FILENO, TCIFLUSH); }

bool TtySession::sleepUntil(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (cutShortToKeepGame()) return true;
    throwIfEnded();
    if (windowChanged()) return false;
    const int left = millisecondsUntil(deadline);
    if (left == 0) return true;
    pollfd wake{wakeDescriptor(), POLLIN, 0};
    if (poll(&wake, 1, left) > 0) drainWakeUps();
    stopIfAsked();
  }
}

// Stopped, the terminal is the shell's: given back as on the way out, then taken again on
// continuing, with the picture to be drawn afresh.
bool TtySession::stopIfAsked() {
  if (!takeStopRequest() || !taken_) return false;
  writeAll(giveBackBytes(), kGiveBackWaitMs);
  restoreTerminalModes();
  stopProcess();
  setRawModes();
  writeAll(takeBytes_, -1);
  markWindowChanged();
  return true;
}

void TtySession::throwIfEnded() {
  if (endingSignal() == 0) return;
  if (endingKeepsGame()) throw TerminalHungUp{};
  throw ProgramEnded{};
}

int TtySession::endSignal() { return endingSignal(); }

}  // namespace tv
