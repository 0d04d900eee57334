#include "console/terminal/key_parser.h"

#include <algorithm>

#include "console/keys.h"
#include "console/text/cp437.h"

namespace tv {

namespace {

constexpr char kEscByte = '\x1b';
constexpr std::size_t kIncomplete = std::string_view::npos;

// The length of the control sequence at the front (Esc [ parameters final, or Esc O and
// one letter), kIncomplete when it has not ended yet, 0 when there is none.
std::size_t controlSequenceLength(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != kEscByte) return bytes.size() < 2 ? kIncomplete : 0;
  const auto isFinal = [](char byte) { return byte >= 0x40 && byte <= 0x7E; };
  if (bytes[1] == 'O') {
    if (bytes.size() < 3) return kIncomplete;
    return isFinal(bytes[2]) ? 3 : 0;
  }
  if (bytes[1] != '[') return 0;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if (isFinal(bytes[i])) return i + 1;
    if (bytes[i] < 0x20 || bytes[i] > 0x3F) return 0;  // not a parameter nor intermediate
  }
  return kIncomplete;
}

}  // namespace

KeyEvent keyOfCharacter(char32_t character) {
  switch (character) {
    case 0: return {KeyKind::Extended, keys::scan::kCtrlAt};
    case 3: return {KeyKind::Break, 0};  // Ctrl+C (raw mode: no signal)
    case 10: return {KeyKind::Char, keys::byte::kEnter};
    case 127: return {KeyKind::Char, keys::byte::kBackspace};
    default: break;
  }
  if (character < 0x20) return {KeyKind::Char, static_cast<std::uint8_t>(character)};
  if (const auto byte = cp437FromCodePoint(character)) return {KeyKind::Char, *byte};
  return {};
}

KeyParser::KeyParser(std::vector<Binding> bindings) {
  for (Binding& binding : bindings) {
    const bool usable = binding.sequence.size() >= 2 && binding.sequence[0] == kEscByte;
    const bool known = std::any_of(bindings_.begin(), bindings_.end(), [&](const Binding& held) {
      return held.sequence == binding.sequence;
    });
    if (usable && !known) bindings_.push_back(std::move(binding));
  }
}

void KeyParser::feed(std::string_view bytes, std::vector<KeyEvent>& keys) {
  held_.append(bytes);
  parse(keys, false);
}

void KeyParser::flush(std::vector<KeyEvent>& keys) {
  parse(keys, true);
  characters(utf8_.flush(), keys);
}

void KeyParser::reset() {
  held_.clear();
  utf8_.flush();
}

// From the front of what is held: a whole sequence is its key; the start of one waits for
// more (unless this is the final parse); anything else is one byte of text.
void KeyParser::parse(std::vector<KeyEvent>& keys, bool final) {
  std::size_t start = 0;
  while (start < held_.size()) {
    const std::string_view rest = std::string_view(held_).substr(start);
    if (rest[0] == kEscByte) {
      const Binding* match = nullptr;
      bool couldGrow = false;
      for (const Binding& binding : bindings_) {
        if (rest.starts_with(binding.sequence)) {
          if (match == nullptr || binding.sequence.size() > match->sequence.size()) {
            match = &binding;
          }
        } else if (binding.sequence.starts_with(rest)) {
          couldGrow = true;
        }
      }
      if (match == nullptr && couldGrow && !final) break;
      if (match != nullptr) {
        characters(utf8_.flush(), keys);
        keys.push_back(match->key);
        start += match->sequence.size();
        continue;
      }
      // A key this terminal's description does not name is still a key, not an Esc and
      // letters that a menu would act on.
      const std::size_t length = controlSequenceLength(rest);
      if (length == kIncomplete && !final) break;
      if (length != kIncomplete && length > 0) {
        characters(utf8_.flush(), keys);
        keys.push_back({KeyKind::Extended, keys::scan::kOther});
        start += length;
        continue;
      }
    }
    character(static_cast<std::uint8_t>(rest[0]), keys);
    ++start;
  }
  held_.erase(0, start);
}

void KeyParser::character(std::uint8_t byte, std::vector<KeyEvent>& keys) {
  characters(utf8_.push(byte), keys);
}

void KeyParser::characters(const Utf8KeyDecoder::Decoded& decoded, std::vector<KeyEvent>& keys) {
  for (std::size_t i = 0; i < decoded.count; ++i) {
    const KeyEvent key = keyOfCharacter(decoded.characters[i]);
    if (key.kind != KeyKind::None) keys.push_back(key);
  }
}

}  // namespace tv
