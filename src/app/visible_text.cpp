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

// The lead bytes of UTF-8 and what may follow them: the range of the second byte keeps out
// overlong forms, surrogates and code points past U+10FFFF.
struct LeadBytes {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
};

// clang-format off
constexpr std::array<LeadBytes, 8> kLeadBytes{{
    {0xc2, 0xdf, 2, 0x80, 0xbf},
    {0xe0, 0xe0, 3, 0xa0, 0xbf},
    {0xe1, 0xec, 3, 0x80, 0xbf},
    {0xed, 0xed, 3, 0x80, 0x9f},
    {0xee, 0xef, 3, 0x80, 0xbf},
    {0xf0, 0xf0, 4, 0x90, 0xbf},
    {0xf1, 0xf3, 4, 0x80, 0xbf},
    {0xf4, 0xf4, 4, 0x80, 0x8f},
}};
// clang-format on

// The length of the UTF-8 character at `at`; 0 when the bytes there are none.
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (const LeadBytes& lead : kLeadBytes) {
    if (byte(at) < lead.first || byte(at) > lead.last) continue;
    if (at + lead.length > text.size()) return 0;
    if (byte(at + 1) < lead.secondLow || byte(at + 1) > lead.secondHigh) return 0;
    for (std::size_t i = 2; i < lead.length; ++i) {
      if (!continuation(byte(at + i))) return 0;
    }
    return lead.length;
  }
  return 0;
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
