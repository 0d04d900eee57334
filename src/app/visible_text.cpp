#include "app/visible_text.h"

#include <array>
#include <cstddef>

namespace tv {
namespace {

constexpr char kShownForControl = '?';

struct NamedControl {
  unsigned char byte;
  std::string_view shown;
};

constexpr std::array<NamedControl, 4> kNamedControls{{
    {0x1b, "\\e"},
    {'\n', "\\n"},
    {'\r', "\\r"},
    {'\t', "\\t"},
}};

bool continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the UTF-8 character at `at` (its lead byte's range keeps out overlong forms,
// surrogates and code points past U+10FFFF); 0 when the bytes there are none.
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!continuation(byte(at + i))) return 0;
  }
  return length;
}

// U+0080 to U+009F: controls too, which some terminals obey.
bool c1Control(std::string_view character) {
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xc2 &&
         static_cast<unsigned char>(character[1]) < 0xa0;
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      ++at;
      if (byte >= 0x20 && byte != 0x7f) {
        shown += static_cast<char>(byte);
        continue;
      }
      std::string_view named;
      for (const NamedControl& control : kNamedControls) {
        if (control.byte == byte) named = control.shown;
      }
      if (named.empty()) {
        shown += kShownForControl;
      } else {
        shown += named;
      }
      continue;
    }
    const std::size_t length = characterLength(text, at);
    if (length == 0 || c1Control(text.substr(at, length))) {
      shown += kShownForControl;
      at += length == 0 ? 1 : length;
      continue;
    }
    shown += text.substr(at, length);
    at += length;
  }
  return shown;
}

}  // namespace tv
