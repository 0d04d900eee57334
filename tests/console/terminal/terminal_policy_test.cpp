/*
 * Runs a TerminalPolicy over a scripted terminal and checks when it draws, how long it waits and
 * which keys it returns. ScriptedIo hands out prepared chunks as reads and records writes, shown
 * focuses, waits and pauses for the tests to compare. While a typed key is still to be read, a
 * picture passed to show() is held and a later one replaces it; the policy draws the last one
 * before it reports no key or pauses. The Esc tests follow the deadlines of the waits, which run
 * on the real clock.
 */
#include "console/terminal/terminal_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "console/terminal/terminal_description.h"

namespace tv {
namespace {

// Tests that let the delay pass really sleep for it, so it is kept to a few milliseconds.
constexpr int kEscDelayMs = 2;
constexpr KeyEvent kEscKey{KeyKind::Char, keys::byte::kEsc};
constexpr KeyEvent kDownKey{KeyKind::Extended, keys::scan::kDown};

// What one read returns. With endsKeyEvent set, the bytes are complete keys, so an Esc at their
// end needs no wait for a sequence.
struct Chunk {
  std::string bytes;
  bool endsKeyEvent = false;
};

// A terminal's I/O as a script: the bytes typed, those that come during a wait, and a record
// of what the policy wrote and how long it waited.
class ScriptedIo : public TerminalIo {
 public:
  std::deque<Chunk> typed;
  // Moved to typed one chunk for each wait, and only when typed is empty and no wake-up is left.
  std::deque<Chunk> typedDuringWait;
  int wakeUpsWithoutBytes = 0;  // waits that end early, as a signal ends them
  int pausesCutByResize = 0;
  std::optional<WindowSize> windowChange;

  std::vector<std::string> writes;
  std::vector<Focus> shown;
  std::vector<Deadline> waits;
  std::vector<Clock::time_point> pauses;

  void writeBytes(std::string_view bytes) override { writes.emplace_back(bytes); }
  bool bytesWaiting() override { return !typed.empty(); }
  // The order of the checks is the script: bytes already typed end a wait at once, then the
  // wake-ups without bytes are used up, then the chunks meant for a wait, and last the deadline
  // passes. A wait without a deadline could then never end, so it throws rather than hang the
  // test.
  bool waitForBytes(Deadline deadline) override {
    waits.push_back(deadline);
    if (!typed.empty()) return true;
    if (wakeUpsWithoutBytes > 0) {
      --wakeUpsWithoutBytes;
      return false;
    }
    if (!typedDuringWait.empty()) {
      typed.push_back(typedDuringWait.front());
      typedDuringWait.pop_front();
      return true;
    }
    if (!deadline) throw ProgramEnded{};  // the script is used up
    // mingw's sleep_until may wake before the deadline (under wine, by up to its whole
    // length): the terminal's wait does not.
    while (Clock::now() < *deadline) std::this_thread::sleep_until(*deadline);
    return false;
  }
  Typed readBytes(std::span<char> buffer) override {
    // A copy, since pop_front destroys the element. Needs a chunk in typed and a buffer large
    // enough for it.
    const Chunk chunk = typed.front();
    typed.pop_front();
    std::copy(chunk.bytes.begin(), chunk.bytes.end(), buffer.begin());
    return {chunk.bytes.size(), chunk.endsKeyEvent};
  }
  void discardBytes() override { typed.clear(); }
  std::optional<WindowSize> takeWindowChange() override {
    // Empties the member, so a change is reported once.
    return std::exchange(windowChange, std::nullopt);
  }
  void pictureShown(const Focus& focus) override { shown.push_back(focus); }
  void atKeyWait() override {}
  // Returns false for a pause cut short, and leaves a window change to 30 rows for the policy to
  // pick up.
  bool pauseUntil(Clock::time_point deadline) override {
    pauses.push_back(deadline);
    if (pausesCutByResize == 0) return true;
    --pausesCutByResize;
    windowChange = WindowSize{30, kColumns};
    return false;
  }
};

// Set up with the same values as policyOver, so that a new writer gives the bytes expected of the
// policy's first draw.
ScreenWriter writer() { return {xtermDescription(true), "pieni", 25, kColumns}; }

// The policy works on the caller's io, which the tests read afterwards, so io has to outlive it.
TerminalPolicy policyOver(ScriptedIo& io) {
  return {io, xtermDescription(true), "pieni", {25, kColumns}, kEscDelayMs};
}

ScreenBuffer pictureWith(char ch) {
  ScreenBuffer screen;
  screen.at(1, 1).ch = static_cast<std::uint8_t>(ch);
  return screen;
}

TEST(TerminalPolicyTest, PicturesBehindTypedKeysAreHeldAndOnlyTheLastIsDrawn) {
  ScriptedIo io;
  // Both letters come in one read. When picture 2 is shown, b is waiting inside the policy and no
  // longer in io, and the picture must still be held.
  io.typed = {{"ab"}};
  TerminalPolicy policy = policyOver(io);

  policy.show(pictureWith('1'), {}, {});
  EXPECT_EQ(policy.readKey(true), (KeyEvent{KeyKind::Char, 'a'}));
  policy.show(pictureWith('2'), {}, {});
  EXPECT_EQ(policy.readKey(true), (KeyEvent{KeyKind::Char, 'b'}));
  EXPECT_TRUE(io.writes.empty()) << "nothing drawn while a key was waiting";

  EXPECT_EQ(policy.readKey(false), KeyEvent{});
  ScreenWriter drawnOnce = writer();
  EXPECT_EQ(io.writes, std::vector{drawnOnce.draw(pictureWith('2'), {})})
      << "the picture the game waits on is drawn before it hears \"no key\", and only it";
}

TEST(TerminalPolicyTest, ANewScreenHeldBehindKeysKeepsItsHeadingForTheDrawnPicture) {
  ScriptedIo io;
  io.typed = {{"a"}};
  TerminalPolicy policy = policyOver(io);

  Focus menu;
  menu.words = "Valikko";
  menu.heading = "OTSIKKO";
  menu.newScreen = true;
  policy.show(pictureWith('1'), {}, menu);
  EXPECT_EQ(policy.readKey(true), (KeyEvent{KeyKind::Char, 'a'}));
  Focus next;
  next.words = "Toinen";
  // No key is waiting now, so this picture is drawn at once. It takes the words of its own focus,
  // but the heading and new-screen mark of the one never drawn carry over, or the new screen would
  // go unnoticed.
  policy.show(pictureWith('2'), {}, next);

  ASSERT_EQ(io.shown.size(), 1U);
  EXPECT_EQ(io.shown[0].words, "Toinen");
  EXPECT_EQ(io.shown[0].heading, "OTSIKKO");
  EXPECT_TRUE(io.shown[0].newScreen);
}

TEST(TerminalPolicyTest, WhatFollowsAnEscDecidesItsKey) {
  struct Case {
    const char* what;
    std::deque<Chunk> typed;
    std::deque<Chunk> typedDuringWait;
    KeyEvent key;
    bool waitsTheEscDelay;
  };
  const Case cases[] = {
      {"nothing more: Esc once the delay has passed", {{"\x1b"}}, {}, kEscKey, true},
      {"the rest of a sequence within the delay: one key", {{"\x1b["}}, {{"B"}}, kDownKey, true},
      {"a key event handed over whole: Esc with no wait", {{"\x1b", true}}, {}, kEscKey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedIo io;
    io.typed = c.typed;
    io.typedDuringWait = c.typedDuringWait;
    TerminalPolicy policy = policyOver(io);
    EXPECT_EQ(policy.readKey(true), c.key);
    // Counts only waits with a deadline; a wait for the first byte of a key has none.
    const auto timed = std::count_if(io.waits.begin(), io.waits.end(),
                                     [](const TerminalIo::Deadline& d) { return d.has_value(); });
    EXPECT_EQ(timed, c.waitsTheEscDelay ? 1 : 0);
  }
}

TEST(TerminalPolicyTest, TheEscDelayRunsFromTheBytesReadNotFromAWakeUp) {
  ScriptedIo io;
  io.typed = {{"\x1b"}};
  // The Esc is already typed when the first wait begins, so the wake-up falls in the wait for the
  // rest of a sequence.
  io.wakeUpsWithoutBytes = 1;
  TerminalPolicy policy = policyOver(io);
  const auto before = TerminalIo::Clock::now();

  EXPECT_EQ(policy.readKey(true), kEscKey);
  ASSERT_EQ(io.waits.size(), 3U);  // for the Esc, then twice for the rest
  ASSERT_TRUE(io.waits[1] && io.waits[2]);
  EXPECT_EQ(*io.waits[1], *io.waits[2]) << "a wake-up without bytes does not restart the delay";
  EXPECT_GE(*io.waits[1] - before, std::chrono::milliseconds(kEscDelayMs));
}

TEST(TerminalPolicyTest, APauseDrawsTheHeldPictureFirstAndAResizeAtOnce) {
  ScriptedIo io;
  io.typed = {{"a"}};
  // The first pause is cut by a resize and the second runs through, hence two pauses and two
  // writes. The typed a does not hold the picture back here.
  io.pausesCutByResize = 1;
  TerminalPolicy policy = policyOver(io);

  policy.show(pictureWith('1'), {}, {});
  policy.sleep(std::chrono::milliseconds(5));

  ScreenWriter expected = writer();
  // Braces evaluate their elements from left to right, which this relies on: the resize has to
  // follow the draw on the same writer.
  EXPECT_EQ(io.writes,
            (std::vector{expected.draw(pictureWith('1'), {}), expected.resize(30, kColumns)}));
  ASSERT_EQ(io.pauses.size(), 2U);
  EXPECT_EQ(io.pauses[0], io.pauses[1]) << "the pause goes on to the same end";
}

}  // namespace
}  // namespace tv
