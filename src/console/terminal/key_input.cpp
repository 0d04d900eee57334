/*
 * Keys from the parser queue up in a vector read through an index: feeding and timing out append,
 * taking advances the index.
 */
#include "console/terminal/key_input.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tv {

namespace {
constexpr long kLongestEscDelayMs = 60'000;
}

KeyInput::KeyInput(std::vector<KeyParser::Binding> bindings, int escDelayMs)
    : parser_(std::move(bindings)), escDelayMs_(escDelayMs) {}

void KeyInput::feed(std::string_view bytes) { parser_.feed(bytes, parsed_); }

std::optional<KeyEvent> KeyInput::take() {
  if (!hasKey()) return std::nullopt;
  const KeyEvent key = parsed_[next_++];
  // The storage is reset only when the last key goes, so taking one never shifts the rest.
  if (next_ == parsed_.size()) {
    parsed_.clear();
    next_ = 0;
  }
  return key;
}

void KeyInput::timeOut() { parser_.flush(parsed_); }

void KeyInput::clear() {
  parsed_.clear();
  next_ = 0;
  parser_.reset();
}

int escDelayFrom(const char* configured) {
  if (configured == nullptr || *configured == '\0') return KeyInput::kDefaultEscDelayMs;
  char* end = nullptr;
  const long value = std::strtol(configured, &end, 10);
  // "25ms" stops strtol at the m and gives the default; a number too large for a long becomes
  // LONG_MAX and ends as 60000.
  if (*end != '\0' || value < 0) return KeyInput::kDefaultEscDelayMs;
  return static_cast<int>(std::min(value, kLongestEscDelayMs));
}

}  // namespace tv
