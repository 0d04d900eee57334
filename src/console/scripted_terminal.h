#pragma once
// A terminal driven by a list of keys, for tests. A read that does not wait finds nothing,
// so keys arrive only when the game waits for them, as if typed once the screen had
// settled; when the list is used up the run ends with ScriptEnded (or as a terminal that
// hangs up would), and the test reads rows, cells and colours from the console's buffer.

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
  void add(KeyEvent key) { keys_.push_back(key); }

  void show(const ScreenBuffer& screen, const CursorView& cursor) override;
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override {}
  void sleep(std::chrono::microseconds duration) override { slept_ += duration; }

  std::size_t keysLeft() const { return keys_.size(); }
  std::chrono::microseconds timeSlept() const { return slept_; }
  const CursorView& lastCursor() const { return cursor_; }

 private:
  std::deque<KeyEvent> keys_;
  CursorView cursor_;
  std::chrono::microseconds slept_{0};
  bool hangUpAtTheEnd_ = false;
};

}  // namespace tv
