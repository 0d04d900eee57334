#pragma once
// What every real terminal does the same way, over I/O that each supplies: the picture held
// while keys are already waiting and drawn once when the game really waits (curses' typeahead
// check, so held-down keys are drawn once), the wait after an Esc for the rest of a sequence,
// pacing pauses that draw the held picture first, and the window's size followed. A terminal
// gives only its TerminalIo: bytes out, bytes in with a deadline, the window's size and its
// session's events.

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "console/terminal/key_input.h"
#include "console/terminal/screen_writer.h"
#include "console/terminal/terminal_description.h"

namespace tv {

struct WindowSize {
  int rows = 24;
  int columns = 80;
};

// The whole milliseconds left until `deadline`, rounded up; 0 once it has passed. What a
// poll or a page's timer waits for a deadline.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline);

class TerminalIo {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a wait for bytes may last: until a time (one passed only looks), or for ever.
  using Deadline = std::optional<Clock::time_point>;

  struct Typed {
    std::size_t size = 0;
    // The bytes end one key event: whatever they leave pending is all of it (a terminal
    // that hands over each key's bytes at once, so a lone Esc needs no wait).
    bool endsKeyEvent = false;
  };

  virtual ~TerminalIo() = default;

  // Writes every byte.
  virtual void writeBytes(std::string_view bytes) = 0;
  // Typed bytes are waiting to be read; looks without waiting.
  virtual bool bytesWaiting() = 0;
  // Waits without spinning until typed bytes are waiting (true) or the deadline passes; may
  // also come back early (false), for a signal or a session's event.
  virtual bool waitForBytes(Deadline deadline) = 0;
  // Reads typed bytes after a wait said they were there; 0 of them when a signal came first.
  virtual Typed readBytes(std::span<char> buffer) = 0;
  // Drops the typed bytes not yet read.
  virtual void discardBytes() = 0;

  // The window's new size once after each change the player made (none while it is as it was).
  virtual std::optional<WindowSize> takeWindowChange() { return std::nullopt; }
  // A terminal that sizes its window to the picture (25 or 50 rows) does it here, before a
  // picture of `pictureRows` rows is drawn, and says the new size; none when it is unchanged.
  virtual std::optional<WindowSize> fitWindowTo(int /*pictureRows*/) { return std::nullopt; }
  // A picture was drawn where the player's attention is at `focus`.
  virtual void pictureShown(const Focus& /*focus*/) {}

  // The session's events, at every turn of a wait for a key before a key is taken: an
  // ending is thrown (TerminalHungUp where the game is to be kept), a request to keep the
  // game is answered.
  virtual void atKeyWait() = 0;
  // A pacing pause until `deadline`, cut short as the session decides; false when a change of
  // window size came first (the pause then goes on).
  virtual bool pauseUntil(Clock::time_point deadline) = 0;
};

// The picture a terminal holds back while keys are already waiting, drawn when the game
// really waits: a new screen held behind typed keys still has its heading said when it is
// drawn. Shared by the policy and by terminals that draw without bytes (a console's cells).
class HeldPicture {
 public:
  void hold(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus);
  bool held() const { return held_; }
  // Lets the held picture go, to be drawn now.
  void release() { held_ = false; }
  const ScreenBuffer& screen() const { return screen_; }
  const CursorView& cursor() const { return cursor_; }
  const Focus& focus() const { return focus_; }

 private:
  ScreenBuffer screen_;
  CursorView cursor_;
  Focus focus_;
  bool held_ = false;
};

// A key as the game is to see it: while the window is too small the player cannot see what a
// key would do, so keys are dropped (none), and Ctrl+C ends the game at once (throws
// ProgramEnded) rather than break into a line behind the notice.
std::optional<KeyEvent> keyForWindow(KeyEvent key, bool windowTooSmall);

class TerminalPolicy {
 public:
  // `io` outlives the policy. The writer and the key input are made in place from the
  // terminal's description (they hold whole pictures: no copy of them goes on the stack).
  TerminalPolicy(TerminalIo& io, TerminalDescription description, std::string tooSmallNotice,
                 WindowSize window, int escDelayMs = KeyInput::kDefaultEscDelayMs);

  // Bytes typed before the policy took over, to be read as the first keys.
  void feedTyped(std::string_view bytes) { keys_.feed(bytes); }
  // The cursor shown at the focus at every wait.
  void keepCursorVisible(bool keep) { writer_.keepCursorVisible(keep); }

  // Held, and written at once unless keys are already waiting: then only the picture the
  // game shows when it waits is written.
  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus);
  // The next key; with wait false, KeyKind::None at once when none is waiting.
  KeyEvent readKey(bool wait);
  void discardTypeahead();
  // Draws the held picture, then pauses.
  void sleep(std::chrono::microseconds duration);

  // Writes the held picture, if one is held.
  void drawHeldPicture();

 private:
  using Clock = TerminalIo::Clock;

  bool keysWaiting();
  std::optional<KeyEvent> takeKey();
  void readTypedBytes();
  TerminalIo::Deadline escWaitEnd();
  void followWindowSize();

  TerminalIo& io_;
  KeyInput keys_;
  ScreenWriter writer_;
  HeldPicture held_;                             // the picture not yet written while keys wait
  std::optional<Clock::time_point> escWaitEnd_;  // while bytes are pending
};

}  // namespace tv
