/*
 * Each feed adds to the held bytes and scans from the front: a complete answer only sets flags,
 * other bytes become typed text, an unfinished answer waits for the next feed.
 */
#include "console/terminal/keyboard_protocol.h"

#include <algorithm>
#include <utility>

namespace tv {

namespace {

constexpr char kEscByte = '\x1b';

bool isAnswerParameter(char byte) { return (byte >= '0' && byte <= '9') || byte == ';'; }

}  // namespace

std::size_t terminalAnswerLength(std::string_view bytes) {
  constexpr std::string_view kStart = "\x1b[?";
  // Only the bytes that have come are compared, so a lone Esc matches, skips the loop and counts
  // as incomplete.
  const std::size_t start = std::min(bytes.size(), kStart.size());
  if (bytes.substr(0, start) != kStart.substr(0, start)) return 0;
  for (std::size_t i = kStart.size(); i < bytes.size(); ++i) {
    if (bytes[i] == 'u' || bytes[i] == 'c') return i + 1;
    if (!isAnswerParameter(bytes[i])) return 0;
  }
  return kAnswerIncomplete;
}

void KeyboardQueryAnswers::feed(std::string_view bytes) {
  held_.append(bytes);
  std::size_t start = 0;
  while (start < held_.size()) {
    const std::string_view rest = std::string_view(held_).substr(start);
    const std::size_t length = rest[0] == kEscByte ? terminalAnswerLength(rest) : 0;
    if (length == kAnswerIncomplete) break;
    // One byte is given up at a time, so an answer right behind a broken one is still found.
    if (length == 0) {
      typed_ += rest[0];
      ++start;
      continue;
    }
    // Once the device attributes have come, a protocol answer is no longer the query's.
    if (rest[length - 1] == 'u' && !finished_) protocol_ = true;
    if (rest[length - 1] == 'c') finished_ = true;
    start += length;
  }
  held_.erase(0, start);
}

std::string KeyboardQueryAnswers::takeTyped() {
  std::string typed = std::move(typed_);
  // Held bytes arrived after the typed ones, so they go last.
  typed += held_;
  typed_.clear();
  held_.clear();
  return typed;
}

}  // namespace tv
