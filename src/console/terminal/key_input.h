#pragma once
// Typed bytes in, keys out, with the wait for Esc: a lone Esc (or the start of a sequence)
// is held until more bytes come or the Esc delay passes without any. No I/O of its own: the
// caller reads the bytes, waits as long as waitMs() says, and calls timeOut() when nothing
// came.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "console/terminal/key_parser.h"

namespace tv {

class KeyInput {
 public:
  static constexpr int kDefaultEscDelayMs = 10;

  explicit KeyInput(std::vector<KeyParser::Binding> bindings, int escDelayMs = kDefaultEscDelayMs);

  // Bytes as read from the terminal.
  void feed(std::string_view bytes);
  // The next key read, oldest first.
  std::optional<KeyEvent> take();
  // Keys are read and not yet taken.
  bool hasKey() const { return next_ < parsed_.size(); }
  // Bytes are held that may still become a longer key.
  bool pending() const { return parser_.pending(); }
  // How long to wait for more bytes, in ms: the Esc delay while bytes are pending, else -1
  // (nothing is due: wait as long as the caller likes).
  int waitMs() const { return pending() ? escDelayMs_ : -1; }
  // The wait ended with no more bytes: what is held becomes keys of its own (a lone Esc).
  void timeOut();
  // Drops every key and byte not yet taken.
  void clear();

 private:
  KeyParser parser_;
  int escDelayMs_;
  std::vector<KeyEvent> parsed_;
  std::size_t next_ = 0;
};

// The Esc delay a player configured (ESCDELAY's text, in ms, as curses programs read it):
// the default when unset, empty or not a number; at most a minute.
int escDelayFrom(const char* configured);

}  // namespace tv
