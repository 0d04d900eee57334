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
  session_.take(description);
  policy_.emplace(static_cast<TerminalIo&>(*this), std::move(description),
                  std::move(tooSmallNotice), session_.windowSize(),
                  escDelayFrom(std::getenv("ESCDELAY")));
  policy_->feedTyped(session_.takeKeysTypedAtStart());
  policy_->keepCursorVisible(cursorVisible);
}

TtyTerminal::~TtyTerminal() {
  // The last picture stays on a terminal without an alternate screen.
  if (endSignal() != 0) return;
  try {
    policy_->drawHeldPicture();
  } catch (const ProgramEnded&) {
  }
}

int TtyTerminal::endSignal() { return TtySession::endSignal(); }

bool TtyTerminal::waitForBytes(Deadline deadline) {
  return session_.waitForInput(deadline ? millisecondsUntil(*deadline) : -1);
}

TerminalIo::Typed TtyTerminal::readBytes(std::span<char> buffer) {
  return {session_.read(buffer.data(), buffer.size())};
}

std::optional<WindowSize> TtyTerminal::takeWindowChange() {
  if (!session_.takeWindowChange()) return std::nullopt;
  return session_.windowSize();
}

}  // namespace tv
