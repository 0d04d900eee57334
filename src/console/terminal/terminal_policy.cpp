#include "console/terminal/terminal_policy.h"

#include <array>
#include <string>
#include <utility>

namespace tv {

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

TerminalPolicy::TerminalPolicy(TerminalIo& io, TerminalDescription description,
                               std::string tooSmallNotice, WindowSize window, int escDelayMs)
    : io_(io),
      keys_(std::move(description.keys), escDelayMs),
      writer_(std::move(description), std::move(tooSmallNotice), window.rows, window.columns) {}

// ---- Drawing.

void HeldPicture::hold(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) {
  std::string heading = held_ && focus.heading.empty() ? focus_.heading : focus.heading;
  const bool newScreen = focus.newScreen || (held_ && focus_.newScreen);
  screen_ = screen;
  cursor_ = cursor;
  focus_ = focus;
  focus_.heading = std::move(heading);
  focus_.newScreen = newScreen;
  held_ = true;
}

std::optional<KeyEvent> keyForWindow(KeyEvent key, bool windowTooSmall) {
  if (!windowTooSmall) return key;
  if (key.kind == KeyKind::Break) throw ProgramEnded{};
  return std::nullopt;
}

void TerminalPolicy::show(const ScreenBuffer& screen, const CursorView& cursor,
                          const Focus& focus) {
  held_.hold(screen, cursor, focus);
  if (!keysWaiting()) drawHeldPicture();
}

bool TerminalPolicy::keysWaiting() { return keys_.hasKey() || io_.bytesWaiting(); }

void TerminalPolicy::drawHeldPicture() {
  if (!held_.held()) return;
  held_.release();
  std::string bytes;
  if (const auto size = io_.fitWindowTo(held_.screen().rows)) {
    bytes = writer_.resize(size->rows, size->columns);
  }
  bytes += writer_.draw(held_.screen(), held_.cursor());
  io_.writeBytes(bytes);
  io_.pictureShown(held_.focus());
}

void TerminalPolicy::followWindowSize() {
  if (const auto size = io_.takeWindowChange()) {
    io_.writeBytes(writer_.resize(size->rows, size->columns));
  }
}

// ---- Keys: all the bytes waiting in one read, parsed at once.

KeyEvent TerminalPolicy::readKey(bool wait) {
  for (;;) {
    io_.atKeyWait();
    followWindowSize();
    if (const auto key = takeKey()) return *key;
    if (held_.held() && io_.bytesWaiting()) {
      readTypedBytes();
      continue;
    }
    // Nothing is waiting: the picture is shown before the game waits or hears "no key".
    drawHeldPicture();
    const bool pending = keys_.pending();
    const TerminalIo::Deadline deadline = pending ? escWaitEnd()
                                          : wait  ? TerminalIo::Deadline{}
                                                  : Clock::now();
    if (io_.waitForBytes(deadline)) {
      readTypedBytes();
    } else if (pending && Clock::now() >= *deadline) {
      keys_.timeOut();  // nothing more came: a lone Esc, a byte on its own
      escWaitEnd_.reset();
    } else if (!pending && !wait) {
      return {};
    }
  }
}

std::optional<KeyEvent> TerminalPolicy::takeKey() {
  while (const auto key = keys_.take()) {
    if (const auto seen = keyForWindow(*key, writer_.windowTooSmall())) return seen;
  }
  return std::nullopt;
}

// The wait for more after an Esc runs from the last bytes read; a signal that wakes the
// game meanwhile (a change of window size) does not end it.
TerminalIo::Deadline TerminalPolicy::escWaitEnd() {
  if (!escWaitEnd_) escWaitEnd_ = Clock::now() + std::chrono::milliseconds(keys_.waitMs());
  return escWaitEnd_;
}

void TerminalPolicy::readTypedBytes() {
  std::array<char, 4096> bytes;
  const TerminalIo::Typed typed = io_.readBytes(bytes);
  keys_.feed(std::string_view(bytes.data(), typed.size));
  if (typed.endsKeyEvent) keys_.timeOut();
  escWaitEnd_.reset();
}

void TerminalPolicy::discardTypeahead() {
  io_.discardBytes();
  keys_.clear();
  escWaitEnd_.reset();
}

// ---- Pacing: a window changed during the pause is drawn at once, and the pause goes on.

void TerminalPolicy::sleep(std::chrono::microseconds duration) {
  drawHeldPicture();
  const auto deadline = Clock::now() + duration;
  while (!io_.pauseUntil(deadline)) followWindowSize();
}

}  // namespace tv
