#include "console/terminal/key_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "console/keys.h"
#include "console/terminal/keyboard_protocol.h"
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

// ---- The keyboard protocol's keys: CSI <code>[:<alternates>] [; <modifiers>[:<event>]
// [; <text>]] u, the code a key's Unicode character (its unshifted one) or one of the
// protocol's own numbers, the modifiers one more than their bits.

struct ProtocolKey {
  std::uint32_t code = 0;
  std::uint32_t modifiers = 0;  // the bits, below
  std::uint32_t event = 1;      // 1 press, 2 repeat, 3 release
};
constexpr std::uint32_t kShift = 1;
constexpr std::uint32_t kAlt = 2;
constexpr std::uint32_t kCtrl = 4;
constexpr std::uint32_t kSuperHyperMeta = 8 | 16 | 32;
constexpr std::uint32_t kLocks = 64 | 128;  // Caps Lock and Num Lock: no key of their own
constexpr std::uint32_t kRelease = 3;
constexpr std::uint32_t kLargestCode = 0x10FFFF;

// The protocol's own numbers: the keypad's digits and signs from 57399 as the characters
// they type, its cursor keys from 57417 as the cursor keys; the others (F13 and on, media
// keys, the modifier keys themselves) have no meaning here.
constexpr std::uint32_t kFirstOwnNumber = 57344;
constexpr std::uint32_t kLastOwnNumber = 63743;
constexpr std::uint32_t kKeypadZero = 57399;
constexpr std::string_view kKeypadCharacters = "0123456789./*-+\r=,";
struct KeypadCursorKey {
  std::uint8_t plain;
  std::uint8_t withAlt;
};
constexpr std::uint32_t kKeypadLeft = 57417;
constexpr std::array kKeypadCursorKeys = {
    KeypadCursorKey{keys::scan::kLeft, keys::scan::kAltLeft},
    KeypadCursorKey{keys::scan::kRight, keys::scan::kAltRight},
    KeypadCursorKey{keys::scan::kUp, keys::scan::kAltUp},
    KeypadCursorKey{keys::scan::kDown, keys::scan::kAltDown},
    KeypadCursorKey{keys::scan::kPageUp, keys::scan::kAltPageUp},
    KeypadCursorKey{keys::scan::kPageDown, keys::scan::kAltPageDown},
    KeypadCursorKey{keys::scan::kHome, keys::scan::kAltHome},
    KeypadCursorKey{keys::scan::kEnd, keys::scan::kAltEnd},
    KeypadCursorKey{keys::scan::kInsert, keys::scan::kAltInsert},
    KeypadCursorKey{keys::scan::kDelete, keys::scan::kAltDelete},
    KeypadCursorKey{keys::scan::kKeypadCentre, keys::scan::kKeypadCentre},
};

// One number of a field, up to the next ':' or ';' (empty: `fallback`); kLargestCode + 1
// for one too large to be a key.
std::uint32_t protocolNumber(std::string_view& field, std::uint32_t fallback) {
  const std::size_t end = std::min(field.find(':'), field.size());
  const std::string_view digits = field.substr(0, end);
  field.remove_prefix(std::min(end + 1, field.size()));
  if (digits.empty()) return fallback;
  std::uint32_t value = 0;
  for (const char digit : digits) {
    value = std::min(value * 10 + static_cast<std::uint32_t>(digit - '0'), kLargestCode + 1);
  }
  return value;
}

// The parameters between CSI and u: digits, ':' and ';' only.
std::optional<ProtocolKey> readProtocolKey(std::string_view parameters) {
  if (parameters.find_first_not_of("0123456789:;") != std::string_view::npos) return std::nullopt;
  std::string_view code = parameters.substr(0, std::min(parameters.find(';'), parameters.size()));
  parameters.remove_prefix(std::min(code.size() + 1, parameters.size()));
  std::string_view modifiers =
      parameters.substr(0, std::min(parameters.find(';'), parameters.size()));
  ProtocolKey key;
  key.code = protocolNumber(code, 0);
  key.modifiers = protocolNumber(modifiers, 1) - 1;  // 0 (no field's value) wraps: checked below
  key.event = protocolNumber(modifiers, 1);
  return key;
}

constexpr bool isLowerLetter(std::uint32_t code) { return code >= 'a' && code <= 'z'; }
constexpr bool isControl(std::uint32_t code) { return code < 0x20 || code == 0x7F; }

// Ctrl with a key: its control character as terminals have always sent it (Ctrl+A is 1,
// Ctrl+Space and Ctrl+@ NUL), the control keys (Enter, Tab, Backspace) as themselves.
KeyEvent ctrlKeyOf(std::uint32_t code) {
  if (isControl(code)) return keyOfCharacter(code);
  if (isLowerLetter(code) || (code >= '@' && code <= '_')) return keyOfCharacter(code & 0x1F);
  if (code == ' ') return keyOfCharacter(0);
  if (code == '?') return keyOfCharacter(0x7F);
  return extended(keys::scan::kOther);
}

// Alt with a key, as the same key sent as Esc and the key would be: Shift only capitalises
// a letter; the shifted character of any other key is not known here.
KeyEvent altProtocolKeyOf(std::uint32_t code, std::uint32_t modifiers) {
  const bool shifted = (modifiers & kShift) != 0;
  const bool ctrl = (modifiers & kCtrl) != 0;
  if (code >= 0x80 || (ctrl && !isControl(code)) || (shifted && !isLowerLetter(code))) {
    return extended(keys::scan::kOther);
  }
  return altKeyOf(static_cast<std::uint8_t>(code));
}

KeyEvent keypadCursorKeyOf(std::uint32_t code, std::uint32_t modifiers) {
  const KeypadCursorKey& key = kKeypadCursorKeys[code - kKeypadLeft];
  return extended((modifiers & kAlt) != 0 ? key.withAlt : key.plain);
}

// The key a protocol sequence names; KeyKind::None for a release, which is no key.
KeyEvent protocolKeyOf(ProtocolKey key) {
  const std::uint32_t modifiers = key.modifiers & ~kLocks;
  if (key.event == kRelease) return {};
  if (key.code == 0 || key.code > kLargestCode || modifiers > 0xFF ||
      (modifiers & kSuperHyperMeta) != 0) {
    return extended(keys::scan::kOther);
  }
  if (key.code >= kKeypadZero && key.code < kKeypadZero + kKeypadCharacters.size()) {
    key.code = static_cast<std::uint8_t>(kKeypadCharacters[key.code - kKeypadZero]);
  } else if (key.code >= kKeypadLeft && key.code < kKeypadLeft + kKeypadCursorKeys.size()) {
    return keypadCursorKeyOf(key.code, modifiers);
  } else if (key.code >= kFirstOwnNumber && key.code <= kLastOwnNumber) {
    return extended(keys::scan::kOther);
  }
  if (key.code == keys::byte::kEsc) return {KeyKind::Char, keys::byte::kEsc};
  if ((modifiers & kCtrl) != 0 && (key.code == 'c' || key.code == 'C')) return {KeyKind::Break, 0};
  if (key.code == keys::byte::kTab && modifiers == kShift) return extended(keys::scan::kShiftTab);
  if ((modifiers & kAlt) != 0) return altProtocolKeyOf(key.code, modifiers);
  if ((modifiers & kCtrl) != 0) return ctrlKeyOf(key.code);
  const bool shifted = (modifiers & kShift) != 0 && isLowerLetter(key.code);
  return keyOfCharacter(shifted ? key.code - 'a' + 'A' : key.code);
}

// What a control sequence the description does not name is: a protocol key; an answer of
// the terminal to a query, which is no key; or a key with no meaning, still a key, not an
// Esc and letters that a menu would act on.
KeyEvent unnamedSequenceKey(std::string_view sequence) {
  if (terminalAnswerLength(sequence) == sequence.size()) return {};
  if (sequence[1] == '[' && sequence.back() == 'u') {
    if (const auto key = readProtocolKey(sequence.substr(2, sequence.size() - 3))) {
      return protocolKeyOf(*key);
    }
  }
  return extended(keys::scan::kOther);
}

EscapeRead unnamedKey(std::string_view bytes, bool final) {
  const std::size_t length = controlSequenceLength(bytes);
  if (length == kIncomplete) return final ? EscapeRead{} : kWaitForMore;
  if (length == 0) return {};
  return {length, unnamedSequenceKey(bytes.substr(0, length))};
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
        if (read.key.kind != KeyKind::None) keys.push_back(read.key);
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
