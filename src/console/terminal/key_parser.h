#pragma once
// Typed bytes to keys: the terminal's key sequences (from its description, plus the common
// ones it may leave out) as the keys they stand for, Esc followed at once by a character as
// that key with Alt, every other byte as a character (UTF-8, or Latin-1 for a byte that is
// not UTF-8). Bytes that may still become a longer sequence are held until more come or the
// caller decides that none will (a lone Esc): however the bytes are cut into feeds, without
// a flush between them, they give the same keys.

#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "console/terminal/utf8_keys.h"

namespace tv {

class KeyParser {
 public:
  struct Binding {
    std::string sequence;  // two bytes or more, starting with Esc
    KeyEvent key;
  };

  // Earlier bindings win over later ones with the same sequence.
  explicit KeyParser(std::vector<Binding> bindings);

  // The keys the bytes complete, in order, appended to `keys`.
  void feed(std::string_view bytes, std::vector<KeyEvent>& keys);
  // Bytes are held that could still be the start of a sequence or of a character.
  bool pending() const { return !held_.empty() || utf8_.pending(); }
  // No more bytes are coming now: what is held is keys of its own.
  void flush(std::vector<KeyEvent>& keys);
  // Drops whatever is held.
  void reset();

 private:
  void parse(std::vector<KeyEvent>& keys, bool final);
  void character(std::uint8_t byte, std::vector<KeyEvent>& keys);
  void characters(const Utf8KeyDecoder::Decoded& decoded, std::vector<KeyEvent>& keys);

  std::vector<Binding> bindings_;
  std::string held_;
  Utf8KeyDecoder utf8_;
};

// A typed character (a code point) as the key the game sees: control bytes as themselves
// (Ctrl+C as Break, LF as Enter, DEL as Backspace, NUL as an extended key), a character
// with a CP437 glyph as its byte, anything else as no key.
KeyEvent keyOfCharacter(char32_t character);

}  // namespace tv
