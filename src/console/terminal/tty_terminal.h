#pragma once
// The real terminal: the console's picture drawn as CP437 glyphs in its 16 colours on black,
// keys read without spinning, and the terminal left as it was found on every way out. It
// wires four parts: the tty session, the terminal's description (from terminfo), the screen
// writer and the key input.

#include <chrono>
#include <optional>
#include <string>

#include "console/terminal.h"
#include "console/terminal/key_input.h"
#include "console/terminal/screen_writer.h"
#include "console/terminal/tty_session.h"

namespace tv {

class TtyTerminal : public Terminal {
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

  // Written at once unless keys are already waiting: then only the picture the game shows
  // when it waits is written (held keys are drawn once).
  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override;
  // Throws ProgramEnded once a signal that ends the game has arrived or the terminal has
  // gone away, so that the game unwinds to main and the terminal is restored.
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override;
  void sleep(std::chrono::microseconds duration) override;

  // The signal that ended the game, 0 if none. Once the terminal is restored, main raises
  // it again so that whoever started the game sees how it ended.
  static int endSignal();

 private:
  bool keysWaiting();
  int escWaitLeftMs();
  void drawHeldPicture();
  void followWindowSize();
  void readInput();
  std::optional<KeyEvent> takeQueuedKey();

  TtySession session_;
  std::optional<KeyInput> keys_;
  std::optional<ScreenWriter> writer_;
  ScreenBuffer heldScreen_;  // the picture not yet written while keys wait
  CursorView heldCursor_;
  bool holding_ = false;
  std::optional<std::chrono::steady_clock::time_point> escWaitEnd_;  // while bytes are pending
};

}  // namespace tv
