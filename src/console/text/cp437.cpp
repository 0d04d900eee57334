/*
 * Converts text between code page 437 and UTF-8 by way of code points. Bytes are looked up in
 * kCp437Glyphs and encoded; the other way, decoded characters without a byte become '?'.
 */
#include "console/text/cp437.h"

namespace tv {

namespace {
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // Three bytes reach up to U+FFFF, so larger code points must not be passed in.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}
}  // namespace

std::string utf8FromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (const char byte : cp437) appendUtf8(out, kCp437Glyphs[static_cast<unsigned char>(byte)]);
  return out;
}

std::string cp437FromUtf8(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // The loop has no step of its own: decodeUtf8 has to move i forward.
    const char32_t code = decodeUtf8(utf8, i);
    if (code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    const auto byte = cp437FromCodePoint(code);
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

}  // namespace tv
