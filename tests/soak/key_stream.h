#pragma once
// The monkey's keys: a seeded stream of what a careless, fast or malicious player types,
// weighted by the screen the game is on. At a polling screen it gives one key; at a line
// input a whole line, Enter (or Ctrl+C) at its end.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "game/screen.h"

namespace tv::soak {

enum class LineKind { Command, Number, Extreme, Malformed, Name, Junk, Empty };

class KeyStream {
 public:
  explicit KeyStream(std::uint32_t seed) : engine_(seed) {}

  void enterScreen(Screen screen) {
    screen_ = screen;
    firstKeyOnScreen_ = true;
  }
  Screen screen() const { return screen_; }

  // The next key at a screen that reads keys, or the next line at a line input.
  std::vector<KeyEvent> next(bool lineInput);

  // A uniform draw in [0, bound), for the soak's other choices (the game's clock).
  std::uint32_t below(std::uint32_t bound);

 private:
  KeyEvent nextKey();
  std::vector<KeyEvent> nextLine();
  std::vector<KeyEvent> purposefulBook();
  std::string lineText();
  std::string lineOfKind(LineKind kind);
  void typeWithSlips(const std::string& text, std::vector<KeyEvent>& keys);

  std::mt19937 engine_;
  Screen screen_ = Screen::Title;
  bool firstKeyOnScreen_ = true;
};

// A key in the scripted terminal's notation ("a", "{enter}", "ä"); bytes the notation cannot
// name as "{xNN}".
std::string keyName(const KeyEvent& key);

}  // namespace tv::soak
