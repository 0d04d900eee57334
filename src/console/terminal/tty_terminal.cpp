#include "console/terminal/tty_terminal.h"

#include <cstdlib>
#include <utility>

#include "console/terminal/terminfo_description.h"

namespace tv {

namespace {

// No colours when the player has asked for none (NO_COLOR set and not empty, a widely kept
// convention).
bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

}  // namespace

TtyTerminal::TtyTerminal(std::string tooSmallNotice, bool cursorVisible) {
  TerminalDescription description = terminfoDescription(nullptr, coloursWanted());
  keys_.emplace(std::move(description.keys), escDelayFrom(std::getenv("ESCDELAY")));
  session_.take(description);
  keys_->feed(session_.takeKeysTypedAtStart());
  const WindowSize size = session_.windowSize();
  writer_.emplace(std::move(description), std::move(tooSmallNotice), size.rows, size.columns);
  writer_->keepCursorVisible(cursorVisible);
}

TtyTerminal::~TtyTerminal() {
  // The last picture stays on a terminal without an alternate screen.
  if (holding_ && endSignal() == 0) {
    try {
      drawHeldPicture();
    } catch (const ProgramEnded&) {
    }
  }
}

int TtyTerminal::endSignal() { return TtySession::endSignal(); }

// ---- Drawing.

// The focus's words are the page's to read out; here the cursor at the focus says it.
void TtyTerminal::show(const ScreenBuffer& screen, const CursorView& cursor, const Focus&) {
  heldScreen_ = screen;
  heldCursor_ = cursor;
  holding_ = true;
  if (!keysWaiting()) drawHeldPicture();
}

bool TtyTerminal::keysWaiting() { return keys_->hasKey() || session_.inputWaiting(); }

void TtyTerminal::drawHeldPicture() {
  if (!holding_) return;
  holding_ = false;
  session_.write(writer_->draw(heldScreen_, heldCursor_));
}

// ---- Keys: all the bytes waiting in one read, parsed at once.

KeyEvent TtyTerminal::readKey(bool wait) {
  for (;;) {
    TtySession::throwIfEnded();
    followWindowSize();
    if (const auto key = takeQueuedKey()) return *key;
    if (holding_ && session_.inputWaiting()) {
      readInput();
      continue;
    }
    // Nothing is waiting: the picture is shown before the game waits or hears "no key".
    drawHeldPicture();
    const bool pending = keys_->pending();
    const int timeout = pending ? escWaitLeftMs() : wait ? -1 : 0;
    if (session_.waitForInput(timeout)) {
      readInput();
    } else if (pending && escWaitLeftMs() == 0) {
      keys_->timeOut();  // nothing more came: a lone Esc, a byte on its own
      escWaitEnd_.reset();
    } else if (!pending && !wait) {
      return {};
    }
  }
}

// The wait for more after an Esc runs from the last bytes read; a signal that wakes the
// game meanwhile (a change of window size) does not end it.
int TtyTerminal::escWaitLeftMs() {
  if (!escWaitEnd_) {
    escWaitEnd_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(keys_->waitMs());
  }
  return millisecondsUntil(*escWaitEnd_);
}

void TtyTerminal::readInput() {
  char bytes[4096];
  const std::size_t got = session_.read(bytes, sizeof bytes);
  keys_->feed(std::string_view(bytes, got));
  escWaitEnd_.reset();
}

// While the window is too small the player cannot see what a key would do: keys are
// dropped, and Ctrl+C ends the game at once rather than break into a line behind the notice.
std::optional<KeyEvent> TtyTerminal::takeQueuedKey() {
  while (const auto key = keys_->take()) {
    if (!writer_->windowTooSmall()) return key;
    if (key->kind == KeyKind::Break) throw ProgramEnded{};
  }
  return std::nullopt;
}

void TtyTerminal::followWindowSize() {
  if (!session_.takeWindowChange()) return;
  const WindowSize size = session_.windowSize();
  session_.write(writer_->resize(size.rows, size.columns));
}

void TtyTerminal::discardTypeahead() {
  session_.discardInput();
  keys_->clear();
  escWaitEnd_.reset();
}

// A window changed during the pause is drawn at once, and the pause goes on.
void TtyTerminal::sleep(std::chrono::microseconds duration) {
  drawHeldPicture();
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (!session_.sleepUntil(deadline)) followWindowSize();
}

}  // namespace tv
