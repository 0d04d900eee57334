#pragma once
// The page's terminal: the console's pictures go to xterm.js through the same screen writer
// as the tty's (with xterm's description filled by hand, as there is no terminfo in a
// browser), and the bytes xterm.js reports for the keys come back through the same key
// input, each key event's bytes as a whole, so that a lone Esc needs no wait. Its waits are
// the page's event loop (Asyncify): waiting for a key runs no timer.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/terminal.h"
#include "console/terminal/key_input.h"
#include "console/terminal/screen_writer.h"

namespace tv {

// What the page says beside the screen.
enum class PageState { Playing, Ended };

class WebTerminal : public Terminal {
 public:
  // `tooSmallNotice` is the game's (CP437); the page sizes its screen to the picture, so it
  // shows only should the two ever disagree.
  explicit WebTerminal(std::string tooSmallNotice);

  // The focus's words go to the page with the picture, for its screen reader to read out.
  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override;
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override;
  void sleep(std::chrono::microseconds duration) override;

  void announce(PageState state);
  // What the game does when the page is hidden or left: called at its next wait for a key
  // (at once when it waits), where the state is whole; the wait then goes on.
  void onKeepRequest(std::function<void()> keepGame) { keepGame_ = std::move(keepGame); }

 private:
  void takeTypedBytes();
  void drawHeldPicture();

  ScreenWriter writer_;
  KeyInput keys_;
  ScreenBuffer picture_;
  CursorView cursor_;
  Focus focus_;
  bool pictureHeld_ = false;  // a picture not drawn yet, because keys were waiting
  std::function<void()> keepGame_;
};

}  // namespace tv
