#pragma once
// The real terminal: the console's picture drawn as CP437 glyphs in its 16 colours on black,
// keys read without spinning, and the terminal left as it was found on every way out. It
// wires the tty session, the terminal's description (from terminfo), the screen writer and
// the key input under the terminals' common policy, to which it gives the session's I/O.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "console/terminal/terminal_policy.h"
#include "console/terminal/tty_session.h"

namespace tv {

class TtyTerminal : public Terminal, private TerminalIo {
 public:
  // Takes over the terminal (alternate screen, raw keys, hidden cursor); `tooSmallNotice`
  // (CP437) is shown while the window is smaller than the game's picture. Throws
  // std::runtime_error when the terminal cannot be used. One at a time. With
  // `cursorVisible`, the cursor stays visible at the focus at every wait.
  explicit TtyTerminal(std::string tooSmallNotice, bool cursorVisible = false);
  // Gives the terminal back as it was found.
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  // The focus's words are the page's to read out; here the cursor at the focus says it.
  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override {
    policy_->show(screen, cursor, focus);
  }
  // Throws ProgramEnded once a signal that ends the game has arrived or the terminal has
  // gone away, so that the game unwinds to main and the terminal is restored.
  KeyEvent readKey(bool wait) override { return policy_->readKey(wait); }
  void discardTypeahead() override { policy_->discardTypeahead(); }
  void sleep(std::chrono::microseconds duration) override { policy_->sleep(duration); }

  // The signal that ended the game, 0 if none. Once the terminal is restored, main raises
  // it again so that whoever started the game sees how it ended.
  static int endSignal();

 private:
  void writeBytes(std::string_view bytes) override { session_.write(bytes); }
  bool bytesWaiting() override { return session_.inputWaiting(); }
  bool waitForBytes(Deadline deadline) override;
  Typed readBytes(std::span<char> buffer) override;
  void discardBytes() override { session_.discardInput(); }
  std::optional<WindowSize> takeWindowChange() override;
  void atKeyWait() override { TtySession::throwIfEnded(); }
  bool pauseUntil(Clock::time_point deadline) override { return session_.sleepUntil(deadline); }

  TtySession session_;
  std::optional<TerminalPolicy> policy_;
};

}  // namespace tv
