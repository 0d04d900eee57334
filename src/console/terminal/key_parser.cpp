#include "console/terminal/key_parser.h"

#include <algorithm>

#include "console/keys.h"
#include "console/text/cp437.h"

namespace tv {

namespace {

constexpr char kEscByte = '\x1b';
constexpr std::size_t kIncomplete = std::string_view::npos;
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kLineFeed = 10;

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

// What an Esc at the front of the held bytes starts: `length` bytes that are `key`; no
// decision (kIncomplete) until more bytes come; or, with length 0, no key of that kind (in
// the end: an Esc of its own).
struct EscapeRead {
  std::size_t length = 0;
  KeyEvent key;
};
constexpr EscapeRead kWaitForMore{kIncomplete, {}};

constexpr KeyEvent extended(std::uint8_t scan) { return {KeyKind::Extended, scan}; }

// The longest binding the bytes start with. While a longer one could still follow, the
// bytes wait (however the terminal cut them into reads, the same bytes give the same key).
EscapeRead boundKey(const std::vector<KeyParser::Binding>& bindings, std::string_view bytes,
                    bool final) {
  const KeyParser::Binding* match = nullptr;
  bool couldGrow = false;
  for (const KeyParser::Binding& binding : bindings) {
    if (bytes.starts_with(binding.sequence)) {
      if (match == nullptr || binding.sequence.size() > match->sequence.size()) match = &binding;
    } else if (binding.sequence.starts_with(bytes)) {
      couldGrow = true;
    }
  }
  if (couldGrow && !final) return kWaitForMore;
  if (match == nullptr) return {};
  return {match->sequence.size(), match->key};
}

// A key this terminal's description does not name is still a key, not an Esc and letters
// that a menu would act on.
EscapeRead unnamedKey(std::string_view bytes, bool final) {
  const std::size_t length = controlSequenceLength(bytes);
  if (length == kIncomplete) return final ? EscapeRead{} : kWaitForMore;
  if (length == 0) return {};
  return {length, extended(keys::scan::kOther)};
}

// Alt with an ASCII character: the PC's scan letter of the key, or kOther.
KeyEvent altKeyOf(std::uint8_t byte) {
  switch (byte) {
    case keys::byte::kBackspace:
    case keys::byte::kDelete: return extended(keys::scan::kAltBackspace);
    case keys::byte::kEnter:
    case kLineFeed: return extended(keys::scan::kAltEnter);
    case keys::byte::kTab: return extended(keys::scan::kAltTab);
    default: break;
  }
  const char key = static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
  for (const keys::scan::AltRow& row : keys::scan::kAltRows) {
    const std::size_t place = row.keys.find(key);
    if (place != std::string_view::npos) {
      return extended(static_cast<std::uint8_t>(row.first + place));
    }
  }
  return extended(keys::scan::kOther);
}

// A terminal sends Alt+key as Esc and then the key, in one write: an Esc followed at once by
// a character is that key with Alt, an extended key, so that a screen waiting for Esc ignores
// it and nothing of it reaches the next screen. Letters, digits, Backspace, Enter and Tab
// have the PC's scan letters; any other character (punctuation, a space, a letter beyond
// ASCII, a control byte as Alt+Ctrl+letter sends it) is kOther. Esc and a key typed after the
// wait are two keys: the flush has made the Esc a key of its own. Two bytes leave the Esc
// before them an Esc of its own: another Esc (Esc pressed twice is two Escs, Esc before a
// key's sequence is Esc and that key), and Ctrl+C (a break is never taken into another key).
EscapeRead altKey(std::string_view bytes, bool final) {
  if (bytes.size() < 2) return final ? EscapeRead{} : kWaitForMore;
  const auto byte = static_cast<std::uint8_t>(bytes[1]);
  if (byte == keys::byte::kEsc || byte == kCtrlC) return {};
  if (byte < 0x80) return {2, altKeyOf(byte)};
  std::size_t length = utf8CharacterLength(bytes.substr(1));
  if (length == kUnfinished) {
    if (!final) return kWaitForMore;
    length = 1;  // the wait ended inside the character: its first byte, as Latin-1
  }
  return {1 + length, extended(keys::scan::kOther)};
}

// Known sequences first, then the shape of one, then Alt.
EscapeRead escapeKey(const std::vector<KeyParser::Binding>& bindings, std::string_view bytes,
                     bool final) {
  if (const EscapeRead read = boundKey(bindings, bytes, final); read.length != 0) return read;
  if (const EscapeRead read = unnamedKey(bytes, final); read.length != 0) return read;
  return altKey(bytes, final);
}

}  // namespace

KeyEvent keyOfCharacter(char32_t character) {
  switch (character) {
    case 0: return {KeyKind::Extended, keys::scan::kCtrlAt};
    case kCtrlC: return {KeyKind::Break, 0};  // Ctrl+C (raw mode: no signal)
    case kLineFeed: return {KeyKind::Char, keys::byte::kEnter};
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

// From the front of what is held: a key that starts with Esc is its key; the start of one
// waits for more (unless this is the final parse); anything else is one byte of text.
void KeyParser::parse(std::vector<KeyEvent>& keys, bool final) {
  std::size_t start = 0;
  while (start < held_.size()) {
    const std::string_view rest = std::string_view(held_).substr(start);
    if (rest[0] == kEscByte) {
      const EscapeRead read = escapeKey(bindings_, rest, final);
      if (read.length == kIncomplete) break;
      if (read.length > 0) {
        characters(utf8_.flush(), keys);
        keys.push_back(read.key);
        start += read.length;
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
