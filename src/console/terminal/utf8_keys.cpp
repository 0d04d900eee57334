#include "console/terminal/utf8_keys.h"

namespace tv {

namespace {

// The length of the sequence a lead byte starts; 0 for a byte that starts none (ASCII is
// handled before, continuation bytes, the overlong leads C0 and C1, and F5 to FF).
std::size_t sequenceLength(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 0;
}

char32_t decode(const std::array<std::uint8_t, 4>& bytes, std::size_t length) {
  constexpr std::array<std::uint8_t, 5> kLeadMask = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = bytes[0] & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (bytes[i] & 0x3Fu);
  return code;
}

// A continuation byte at `position` (from 1) of the sequence `lead` starts, within the range
// that keeps the sequence shortest and out of the surrogates and beyond U+10FFFF.
bool continues(std::uint8_t lead, std::size_t position, std::uint8_t byte) {
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (position == 1) {
    switch (lead) {
      case 0xE0: low = 0xA0; break;
      case 0xED: high = 0x9F; break;
      case 0xF0: low = 0x90; break;
      case 0xF4: high = 0x8F; break;
      default: break;
    }
  }
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t utf8CharacterLength(std::string_view bytes) {
  if (bytes.empty()) return kUnfinished;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = sequenceLength(lead);
  if (length == 0) return 1;
  for (std::size_t position = 1; position < length; ++position) {
    if (position == bytes.size()) return kUnfinished;
    if (!continues(lead, position, static_cast<std::uint8_t>(bytes[position]))) return 1;
  }
  return length;
}

void Utf8KeyDecoder::start(std::uint8_t byte, Decoded& decoded) {
  if (byte < 0x80) return decoded.add(byte);
  const std::size_t length = sequenceLength(byte);
  if (length == 0) return decoded.add(byte);  // its Latin-1 character
  bytes_[0] = byte;
  length_ = 1;
  expected_ = length;
}

Utf8KeyDecoder::Decoded Utf8KeyDecoder::push(std::uint8_t byte) {
  if (length_ == 0) {
    Decoded decoded;
    start(byte, decoded);
    return decoded;
  }
  if (!continues(bytes_[0], length_, byte)) {
    Decoded decoded = flush();
    start(byte, decoded);
    return decoded;
  }
  bytes_[length_++] = byte;
  Decoded decoded;
  if (length_ == expected_) {
    decoded.add(decode(bytes_, length_));
    length_ = 0;
  }
  return decoded;
}

Utf8KeyDecoder::Decoded Utf8KeyDecoder::flush() {
  Decoded decoded;
  for (std::size_t i = 0; i < length_; ++i) decoded.add(bytes_[i]);
  length_ = 0;
  return decoded;
}

}  // namespace tv
