#pragma once
// The page's terminal: the console's pictures go to xterm.js through the same screen writer
// as the tty's (with xterm's description filled by hand, as there is no terminfo in a
// browser), and the bytes xterm.js reports for the keys come back through the same key
// input under the same policy, each key event's bytes as a whole, so that a lone Esc needs
// no wait. Its waits are the page's event loop (Asyncify): waiting for a key runs no timer.

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/terminal.h"
#include "console/terminal/terminal_policy.h"

namespace tv {

// What the page says beside the screen.
enum class PageState { Playing, Ended };

class WebTerminal : public Terminal, private TerminalIo {
 public:
  // `tooSmallNotice` is the game's (CP437); the page sizes its screen to the picture, so it
  // shows only should the two ever disagree.
  explicit WebTerminal(std::string tooSmallNotice);

  // The page's screen takes the picture's rows (25 or 50), then shows only what changed; the
  // focus's words go to the page with the picture, for its screen reader to read out.
  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override {
    policy_.show(screen, cursor, focus);
  }
  KeyEvent readKey(bool wait) override { return policy_.readKey(wait); }
  void discardTypeahead() override { policy_.discardTypeahead(); }
  void sleep(std::chrono::microseconds duration) override { policy_.sleep(duration); }

  void announce(PageState state);
  // What the game does when the page is hidden or left: called at its next wait for a key
  // (at once when it waits), where the state is whole; the wait then goes on.
  void onKeepRequest(std::function<void()> keepGame) { keepGame_ = std::move(keepGame); }

 private:
  void writeBytes(std::string_view bytes) override;
  bool bytesWaiting() override;
  bool waitForBytes(Deadline deadline) override;
  Typed readBytes(std::span<char> buffer) override;
  void discardBytes() override;
  std::optional<WindowSize> fitWindowTo(int pictureRows) override;
  void pictureShown(const Focus& focus) override;
  void atKeyWait() override;
  bool pauseUntil(Clock::time_point deadline) override;

  int rows_ = 25;  // the page's screen
  TerminalPolicy policy_;
  std::function<void()> keepGame_;
};

}  // namespace tv
