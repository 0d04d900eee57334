/*
 * Checks how KeyInput turns bytes into keys. feed completes keys or holds bytes that may begin a
 * longer sequence, take hands out finished keys, and timeOut settles a held Esc. The tests call
 * timeOut themselves, so no real time passes.
 */
#include "console/terminal/key_input.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace tv {
namespace {

constexpr KeyEvent kUp{KeyKind::Extended, keys::scan::kUp};
constexpr KeyEvent kEscKey{KeyKind::Char, keys::byte::kEsc};

// Knows one sequence, ESC O A for Up, and holds a lone Esc for 25 ms.
KeyInput input() { return KeyInput({{"\x1bOA", kUp}}, 25); }

TEST(KeyInputTest, ALoneEscWaitsTheDelayThenIsEsc) {
  KeyInput keys = input();
  EXPECT_EQ(keys.waitMs(), -1) << "nothing held: no time limit";
  keys.feed("\x1b");
  EXPECT_FALSE(keys.take());
  EXPECT_TRUE(keys.pending());
  EXPECT_EQ(keys.waitMs(), 25);
  keys.timeOut();
  EXPECT_EQ(keys.take(), kEscKey);
  EXPECT_FALSE(keys.pending());
  EXPECT_EQ(keys.waitMs(), -1);
}

TEST(KeyInputTest, ASequenceSplitAcrossReadsIsOneKey) {
  KeyInput keys = input();
  keys.feed("\x1bO");
  EXPECT_TRUE(keys.pending());
  // 'A' completes the held sequence, and the 'a' behind it is a key of its own.
  keys.feed("Aa");
  EXPECT_EQ(keys.take(), kUp);
  EXPECT_EQ(keys.take(), (KeyEvent{KeyKind::Char, 'a'}));
  EXPECT_FALSE(keys.take());
  EXPECT_FALSE(keys.hasKey());
}

TEST(KeyInputTest, ClearDropsKeysAndHeldBytes) {
  KeyInput keys = input();
  keys.feed("ab\x1bO");
  keys.clear();
  EXPECT_FALSE(keys.hasKey());
  EXPECT_FALSE(keys.pending());
  keys.feed("A");
  EXPECT_EQ(keys.take(), (KeyEvent{KeyKind::Char, 'A'})) << "no longer the end of a sequence";
}

// Anything but a plain number gives 10: unset, empty, "5x" or "-5". Zero is accepted, and large
// values stop at 60000.
TEST(KeyInputTest, EscDelayFromTheEnvironment) {
  const struct {
    const char* configured;
    int ms;
  } cases[] = {{nullptr, 10}, {"", 10},   {"25", 25}, {"0", 0},
               {"x", 10},     {"5x", 10}, {"-5", 10}, {"9999999", 60'000}};
  for (const auto& c : cases) {
    EXPECT_EQ(escDelayFrom(c.configured), c.ms) << (c.configured ? c.configured : "unset");
  }
}

}  // namespace
}  // namespace tv
