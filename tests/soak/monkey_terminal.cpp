#include "soak/monkey_terminal.h"

#include <utility>

namespace tv::soak {

MonkeyTerminal::MonkeyTerminal(ScriptedTerminal& keys, KeyStream& stream, std::uint64_t keyBudget,
                               std::function<void(const ReadContext&)> check)
    : keys_(keys), stream_(stream), budget_(keyBudget), check_(std::move(check)) {}

void MonkeyTerminal::show(const ScreenBuffer& screen, const CursorView& cursor,
                          const Focus& focus) {
  keys_.show(screen, cursor, focus);
  lineInput_ = cursor.visible;
  emptyPeeks_ = 0;
}

KeyEvent MonkeyTerminal::readKey(bool wait) {
  check_({wait, lineInput_});
  // Only right after a key may the next one already be waiting; a screen that keeps peeking
  // gets nothing more, so that its spinning shows.
  const bool typedAhead = !wait && lastReadGaveKey_ && stream_.below(4) == 0;
  if (wait || typedAhead) return typeKey();
  lastReadGaveKey_ = false;
  if (++emptyPeeks_ > kSpinLimit) {
    throw SoakFailure{"spinning: the screen peeked for a key " + std::to_string(emptyPeeks_) +
                      " times in a row without a change"};
  }
  return {};
}

KeyEvent MonkeyTerminal::typeKey() {
  if (keys_.keysLeft() == 0) {
    if (typed_ >= budget_) throw KeysUsedUp{};
    for (const KeyEvent& key : stream_.next(lineInput_)) keys_.add(key);
  }
  const KeyEvent key = keys_.readKey(true);
  ++typed_;
  sinceStart_.push_back(key);
  lastReadGaveKey_ = true;
  emptyPeeks_ = 0;
  return key;
}

}  // namespace tv::soak
