/*
 * Checks the soak from both sides: whole runs that must pass, and runs, states and terminals
 * broken on purpose that must be caught. The run tests go through runSoak and read its result. The
 * rest call its parts directly: the state and form checks on a GameState built by hand, and a
 * MonkeyTerminal fed from a KeyStream. A check that stopped noticing trouble would thus fail here,
 * though the long soak would still pass.
 */
#include "soak/soak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "soak/invariants.h"
#include "soak/monkey_terminal.h"

namespace tv::soak {
namespace {

// A few thousand keys on a few seeds, every check after every key. Together the seeds must
// reach every screen of the game, or the soak would prove less than it seems to.
TEST(Soak, AFewThousandKeysBreakNothing) {
  std::map<std::string, std::uint64_t> visits;
  std::uint64_t programRuns = 0;
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    const SoakResult result = runSoak({seed, 3000});
    ASSERT_TRUE(result.passed) << result.failure;
    EXPECT_GE(result.keysTyped, 3000u);
    programRuns += result.programRuns;
    // Visits are added up over the seeds, so a screen that one seed misses may be reached by
    // another.
    for (const auto& [screen, count] : result.screenVisits) visits[screen] += count;
  }
  // Four seeds with a single run each would give 4, so a fifth run shows that at least one restart
  // happened.
  EXPECT_GT(programRuns, 4u) << "Ctrl+C and the ways out restart the program";
  for (const std::string& screen : screenNames()) {
    // operator[] gives 0 for a name that no run counted, so a screen never reached fails here by
    // name.
    EXPECT_GT(visits[screen], 0u) << screen << " was never reached";
  }
}

// A failure tells how to see it again: the seed, the key, the screen and the keys before it.
TEST(Soak, AFailureTellsItsSeedAndKeys) {
  // 30000 bytes is less than the game's deepest read needs, so a sound game trips the stack check
  // and yields a report to examine.
  const SoakResult result = runSoak({.seed = 7, .keys = 3000, .stackBudget = 30000});
  ASSERT_FALSE(result.passed);
  EXPECT_NE(result.failure.find("soak failed: seed 7, key "), std::string::npos);
  EXPECT_NE(result.failure.find("the stack has grown to"), std::string::npos);
  EXPECT_NE(result.failure.find("keys since the program started"), std::string::npos);
  EXPECT_NE(result.failure.find("again: make soak (or sanitize-soak) SEED=7 KEYS="),
            std::string::npos);
}

struct BrokenState {
  const char* what;
  void (*breakIt)(GameState&);
  const char* reported;
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Each entry spoils one field of a fresh startup state, and its last text must occur in the
// report. The menu choice is spoiled twice, by 15 and by the fraction 10.5.
const BrokenState kBrokenStates[] = {
    {"money NaN", [](GameState& s) { s.money = std::nanf(""); }, "money is not finite"},
    {"debt infinite", [](GameState& s) { s.debt = kInfinity; }, "debt is not finite"},
    {"row colour NaN", [](GameState& s) { s.formRowColours[8] = std::nanf(""); },
     "formRowColours[8]"},
    {"menu choice 15", [](GameState& s) { s.mainMenuChoice = 15; }, "mainMenuChoice"},
    {"menu choice 10.5", [](GameState& s) { s.mainMenuChoice = 10.5f; }, "mainMenuChoice"},
    {"stage 3", [](GameState& s) { s.promotionStage = 3; }, "promotionStage"},
    {"slowdown 15", [](GameState& s) { s.slowdown = 15; }, "slowdown"},
    {"slowdown -10", [](GameState& s) { s.slowdown = -10; }, "slowdown"},
    {"debt -1", [](GameState& s) { s.debt = -1; }, "debt is below zero"},
    {"long title", [](GameState& s) { s.bookTitle = std::string(26, 'a'); }, "bookTitle"},
};

TEST(Invariants, EachBrokenRuleIsNamed) {
  EXPECT_TRUE(brokenInvariants(startupState()).empty());
  for (const BrokenState& broken : kBrokenStates) {
    GameState state = startupState();
    broken.breakIt(state);
    const auto found = brokenInvariants(state);
    // Exactly one report: a second would mean that a check also fires on a field the entry left
    // alone.
    ASSERT_EQ(found.size(), 1u) << broken.what;
    EXPECT_NE(found.front().find(broken.reported), std::string::npos) << found.front();
  }
}

// A book within every form bound, with pictures and print run right at the press's capacities, so
// the limits themselves must be accepted.
GameState boundedBook() {
  GameState state = startupState();
  resetBook(state);
  state.pages = 10;
  state.characters = 1;
  state.locations = 160;
  state.pictures = state.pressPictureCapacity;
  state.printRun = state.pressBookCapacity;
  return state;
}

TEST(Invariants, TheFormBoundsFollowThePress) {
  GameState state = boundedBook();
  EXPECT_TRUE(brokenFormBounds(state).empty());
  // Five over the press's 520 pages gives the 525 expected below; row 12 is one past the last row,
  // 11. The reports are compared by position, so their order counts too.
  state.pages = state.pressPageCapacity + 5;
  state.formRow = 12;
  const auto found = brokenFormBounds(state);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], "formRow is outside  3 to  11:  12");
  EXPECT_EQ(found[1], "pages is outside  10 to  520:  525");
}

TEST(MonkeyTerminal, ASpinningScreenIsCaught) {
  ScriptedTerminal keys;
  KeyStream stream(1);
  MonkeyTerminal terminal(keys, stream, 100, [](const ReadContext&) {});
  const ScreenBuffer screen;
  // Twice the limit in peeks passes because a show comes before each; the loop after it peeks
  // without showing and must throw.
  for (int peek = 0; peek < 2 * MonkeyTerminal::kSpinLimit; ++peek) {
    terminal.show(screen, {}, {});  // a screen that changes every pass is busy, not spinning
    EXPECT_EQ(terminal.readKey(false).kind, KeyKind::None);
  }
  EXPECT_THROW(
      {
        for (int peek = 0; peek <= MonkeyTerminal::kSpinLimit; ++peek) terminal.readKey(false);
      },
      SoakFailure);
}

TEST(MonkeyTerminal, KeysStopAtTheBudget) {
  ScriptedTerminal keys;
  KeyStream stream(1);
  int checks = 0;
  MonkeyTerminal terminal(keys, stream, 3, [&](const ReadContext&) { ++checks; });
  for (int i = 0; i < 3; ++i) EXPECT_NE(terminal.readKey(true).kind, KeyKind::None);
  EXPECT_THROW(terminal.readKey(true), KeysUsedUp);
  // The refused fourth read is checked as well, before it throws, but adds no key: four checks,
  // three keys.
  EXPECT_EQ(checks, 4);
  EXPECT_EQ(terminal.keysSinceStart().size(), 3u);
}

}  // namespace
}  // namespace tv::soak
