#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "console/text/cp437.h"

namespace tv {
namespace {

class Keys : public ::testing::Test {
 protected:
  Keys() : console(terminal) {}

  // Polls the way a screen's loop does, redrawing the same picture before every poll,
  // until a key comes (or the pass limit, which a settled loop never needs).
  std::string pollUntilKey(int passes = 3) {
    for (int pass = 0; pass < passes; ++pass) {
      console.locate(1, 1);
      console.printText("Odotan");
      std::string key = console.pollKey();
      if (!key.empty()) return key;
    }
    return "(no key)";
  }

  ScriptedTerminal terminal;
  Console console;
};

TEST_F(Keys, PollReturnsTheWholeKey) {
  struct PollCase {
    const char* script;
    std::string_view key;
  };
  const PollCase cases[] = {
      {"{up}", keys::kUp},
      {"{down}", keys::kDown},
      {"{left}", keys::kLeft},
      {"{right}", keys::kRight},
      {"{pgup}", keys::kPageUp},
      {"{pgdn}", keys::kPageDown},
      {"{enter}", "\r"},
      {"{esc}", "\x1b"},
      {"u", "u"},
      {"U", "U"},
      {"ä", "ä"_cp},
      {"Ö", "Ö"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    terminal.add(c.script);
    EXPECT_EQ(pollUntilKey(), c.key);
  }
  EXPECT_EQ(keys::kUp, std::string("\0H", 2));
}

TEST_F(Keys, PollFindsNothingUntilThePictureHasSettled) {
  terminal.add("a");
  EXPECT_EQ(console.pollKey(), "");  // the first poll of a new picture does not wait
  EXPECT_EQ(terminal.keysLeft(), 1u);
  EXPECT_EQ(console.pollKey(), "a");  // same picture again: it waits, and the key comes
  terminal.add("b");
  EXPECT_EQ(console.pollKey(), "");  // after acting on a key the loop runs once more
  EXPECT_EQ(console.pollKey(), "b");
}

TEST_F(Keys, PollLoopWithAChangingPictureDoesNotWait) {
  terminal.add("a");
  for (int pass = 0; pass < 3; ++pass) {
    console.locate(1, 1);
    console.printNumber(static_cast<float>(pass));
    EXPECT_EQ(console.pollKey(), "");
  }
  EXPECT_EQ(terminal.keysLeft(), 1u);
}

TEST_F(Keys, PollLoopDrawingTheSamePictureGetsItsKey) {
  terminal.add("{esc}");
  for (int pass = 0; pass < 3 && terminal.keysLeft() > 0; ++pass) {
    console.clearScreen();  // a full redraw each pass is still the same picture
    console.locate(2, 5);
    console.printText("Paina ESCiä."_cp);
    if (console.pollKey() == "\x1b") break;
  }
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(Keys, WaitReturnsTheFirstCharacter) {
  struct WaitCase {
    const char* script;
    char key;
  };
  const WaitCase cases[] = {
      {"a", 'a'}, {"{esc}", 27}, {"{enter}", 13}, {"{up}", '\0'}, {"{pgdn}", '\0'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    terminal.add(c.script);
    EXPECT_EQ(console.waitKey(), c.key);
    EXPECT_EQ(terminal.keysLeft(), 0u);
  }
}

TEST_F(Keys, WaitForEscIgnoresOtherKeys) {
  terminal.add("x{up}{enter}{esc}z");
  while (console.waitKey() != keys::byte::kEsc) {
  }
  EXPECT_EQ(terminal.keysLeft(), 1u);
}

TEST(KeysBreak, CtrlCEndsTheProgramAtOnce) {
  {
    ScriptedTerminal terminal("{ctrl-c}a");
    Console console(terminal);
    EXPECT_EQ(console.pollKey(), "");
    EXPECT_THROW(console.pollKey(), ProgramEnded);
    EXPECT_EQ(terminal.keysLeft(), 1u);  // no further key is waited for
  }
  {
    ScriptedTerminal terminal("{ctrl-c}a");
    Console console(terminal);
    EXPECT_THROW(console.waitKey(), ProgramEnded);
    EXPECT_EQ(terminal.keysLeft(), 1u);
  }
}

}  // namespace
}  // namespace tv
