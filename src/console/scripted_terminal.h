#pragma once
// A terminal driven by a list of keys, for tests. A read that does not wait finds nothing,
// so keys arrive only when the game waits for them, as if typed once the screen had
// settled; when the list is used up the run ends with ScriptEnded (or as a terminal that
// hangs up would), and the test reads rows, cells and colours from the console's buffer.
// Keys added as typed ahead are already waiting: a read that does not wait finds them, and a
// discard drops them.

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace tv {

struct ScriptEnded {};

class ScriptedTerminal : public Terminal {
 public:
  // Keys as text: ordinary characters (UTF-8, ä and ö arrive as their CP437 bytes) and
  // named keys in braces: {up} {down} {left} {right} {pgup} {pgdn} {home} {end} {ins} {del}
  // {f1} {enter} {esc} {bs} {tab} {ctrl-a} {ctrl-c}.
  explicit ScriptedTerminal(std::string_view script = "");

  void add(std::string_view script);
  // Once the keys are used up the terminal hangs up (TerminalHungUp) instead.
  void hangUpAtTheEnd() { hangUpAtTheEnd_ = true; }
  // Any one key, also those the text notation cannot name (control bytes, "{").
  void add(KeyEvent key) { keys_.push_back({key, false}); }
  // Keys the player typed before the game came to read them.
  void addTypedAhead(std::string_view script);

  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override;
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override;
  void sleep(std::chrono::microseconds duration) override { slept_ += duration; }

  std::size_t keysLeft() const { return keys_.size(); }
  std::chrono::microseconds timeSlept() const { return slept_; }
  const CursorView& lastCursor() const { return cursor_; }
  // The focus the last picture was shown with, and the heading the last new screen had.
  const Focus& lastFocus() const { return focus_; }
  const std::string& lastHeading() const { return heading_; }

 private:
  struct Queued {
    KeyEvent key;
    bool typedAhead;
  };
  void addScript(std::string_view script, bool typedAhead);

  std::deque<Queued> keys_;
  CursorView cursor_;
  Focus focus_;
  std::string heading_;
  std::chrono::microseconds slept_{0};
  bool hangUpAtTheEnd_ = false;
};

}  // namespace tv
