/*
 * Plays a prepared list of keys to the console. Script text is parsed when it is added, into a
 * queue whose entries are marked as typed ahead or not, and reads take from the front. Showing a
 * picture only records its cursor, focus and heading.
 */
#include "console/scripted_terminal.h"

#include <array>
#include <stdexcept>

#include "console/keys.h"
#include "console/text/cp437.h"

namespace tv {

namespace {

struct NamedKey {
  std::string_view name;
  KeyEvent key;
};

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }
constexpr KeyEvent ordinary(std::uint8_t byte) { return {KeyKind::Char, byte}; }

constexpr std::array kNamedKeys{
    NamedKey{"up", extended(keys::scan::kUp)},
    NamedKey{"down", extended(keys::scan::kDown)},
    NamedKey{"left", extended(keys::scan::kLeft)},
    NamedKey{"right", extended(keys::scan::kRight)},
    NamedKey{"pgup", extended(keys::scan::kPageUp)},
    NamedKey{"pgdn", extended(keys::scan::kPageDown)},
    NamedKey{"home", extended(keys::scan::kHome)},
    NamedKey{"end", extended(keys::scan::kEnd)},
    NamedKey{"ins", extended(keys::scan::kInsert)},
    NamedKey{"del", extended(keys::scan::kDelete)},
    NamedKey{"f1", extended(keys::scan::kF1)},
    NamedKey{"enter", ordinary(keys::byte::kEnter)},
    NamedKey{"esc", ordinary(keys::byte::kEsc)},
    NamedKey{"bs", ordinary(keys::byte::kBackspace)},
    NamedKey{"tab", ordinary(keys::byte::kTab)},
    NamedKey{"ctrl-a", ordinary(1)},
    NamedKey{"ctrl-c", {KeyKind::Break, 0}},
};

KeyEvent namedKey(std::string_view name) {
  for (const auto& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  throw std::invalid_argument("unknown key name in script: " + std::string(name));
}

}  // namespace

ScriptedTerminal::ScriptedTerminal(std::string_view script) { add(script); }

void ScriptedTerminal::add(std::string_view script) { addScript(script, false); }

void ScriptedTerminal::addTypedAhead(std::string_view script) { addScript(script, true); }

void ScriptedTerminal::addScript(std::string_view script, bool typedAhead) {
  for (std::size_t i = 0; i < script.size();) {
    if (script[i] == '{') {
      const std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in script");
      // For "{up}" at i = 0, close is 3: the name is the 2 characters from 1, and parsing goes on
      // at 4.
      keys_.push_back({namedKey(script.substr(i + 1, close - i - 1)), typedAhead});
      i = close + 1;
      continue;
    }
    const std::size_t start = i;
    // This moves i past one character, whose bytes are then converted together: "ä" takes two
    // bytes but queues one key.
    decodeUtf8(script, i);
    const std::string byte = cp437FromUtf8(script.substr(start, i - start));
    keys_.push_back({KeyEvent{KeyKind::Char, static_cast<std::uint8_t>(byte[0])}, typedAhead});
  }
}

void ScriptedTerminal::show(const ScreenBuffer&, const CursorView& cursor, const Focus& focus) {
  cursor_ = cursor;
  focus_ = focus;
  // The heading is kept through later pictures of the same screen, while the focus is replaced
  // each time.
  if (focus.newScreen) heading_ = focus.heading;
}

KeyEvent ScriptedTerminal::readKey(bool wait) {
  // Only the front key counts: a typed-ahead key behind an ordinary one is not found until that
  // one has been taken.
  const bool waiting = !keys_.empty() && keys_.front().typedAhead;
  if (!wait && !waiting) return {};
  if (keys_.empty() && hangUpAtTheEnd_) throw TerminalHungUp{};
  if (keys_.empty()) throw ScriptEnded{};
  const KeyEvent key = keys_.front().key;
  keys_.pop_front();
  return key;
}

// Stops at the first ordinary key, so typed-ahead keys queued behind it stay.
void ScriptedTerminal::discardTypeahead() {
  while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

}  // namespace tv
