#pragma once
// Typed bytes to characters: UTF-8 as the terminal sends it, and any byte that is not part
// of a valid UTF-8 sequence read as its Latin-1 character, so that a Latin-1 terminal or a
// stray byte in a paste costs at most that byte and never the keys that follow it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tv {

// How many of the bytes the first character takes, read as Utf8KeyDecoder reads them: a whole
// UTF-8 sequence, or 1 for a byte that starts none (its Latin-1 character); kUnfinished while
// a sequence that is valid so far lacks bytes.
inline constexpr std::size_t kUnfinished = std::string_view::npos;
std::size_t utf8CharacterLength(std::string_view bytes);

class Utf8KeyDecoder {
 public:
  // What one byte completes: nothing (a sequence goes on), one character, or the bytes of
  // a broken sequence as Latin-1 characters followed by what this byte starts or is.
  struct Decoded {
    std::array<char32_t, 4> characters{};
    std::size_t count = 0;
    void add(char32_t character) { characters[count++] = character; }
  };

  Decoded push(std::uint8_t byte);
  // No more bytes are coming now: a sequence left unfinished is its bytes, as Latin-1.
  Decoded flush();
  bool pending() const { return length_ > 0; }

 private:
  void start(std::uint8_t byte, Decoded& decoded);

  std::array<std::uint8_t, 4> bytes_{};
  std::size_t length_ = 0;    // bytes held
  std::size_t expected_ = 0;  // bytes the held sequence needs
};

}  // namespace tv
