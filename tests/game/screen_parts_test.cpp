/*
 * Checks behaviour that several screens share. First, one parameterised test runs over the
 * information screens in kEscCases: WaitsForEsc prepares the state, and the test then sends keys
 * to be ignored and finally ESC. Second, showOutcomeMessages is given small tables of its own; it
 * goes through a table in order, prints the messages that the outcome calls for and waits for a
 * key after each. An outcome can be a struct of flags or an enum, and both kinds are covered.
 */
#include "game/screen_parts.h"

#include <array>
#include <ostream>

#include "support/screen_test.h"

namespace tv {
namespace {

// ---- The screens that only show information ---------------------------------------------

// Each of them draws, then waits for ESC through waitForEsc: every other key is read and
// ignored, nothing is redrawn, and ESC leads on.
struct EscCase {
  const char* name;
  Screen screen;
  // Called in the fixture's constructor, before the screen is first shown, to set the state or put
  // files into the test's directory.
  void (*prepare)(GameState& state, const testing::TempDir& files);
  // Typed twice: once alone, to show that the screen goes on waiting, and once more ahead of ESC.
  const char* otherKeys;
  int promptRow;
  const char* prompt;
  Screen afterEsc;
  // The console's colour once the screen is left. The fixture sets Cyan beforehand, so Cyan here
  // means that the colour found on entry is in force again.
  Colour colourLeft;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EscCase;
// without it a failure would print the bytes of the struct instead of the name.
void PrintTo(const EscCase& c, std::ostream* out) { *out << c.name; }

void nothingToPrepare(GameState&, const testing::TempDir&) {}

void aNewGame(GameState& state, const testing::TempDir&) { resetForNewGame(state); }

void theFirstPromotion(GameState& state, const testing::TempDir&) {
  state.promotionStage = 1;
  state.money = 2500000;
}

// A completed game below the standing record: no name is asked for.
void aGameBelowTheRecord(GameState& state, const testing::TempDir& files) {
  // The first line sets the record at 3E+07, or 30 000 000, against money of 100. A question for a
  // name would swallow the keys that the test expects to be ignored.
  files.write("listan.lst", " 3E+07 \r\nVilho\r\nSeikkailu Oy\r\nVilho Virta\r\nSO\r\nTampere\r\n");
  state.money = 100;
  state.debt = 0;
}

// clang-format off
const EscCase kEscCases[] = {
    {"credits",    Screen::Credits,        nothingToPrepare,    "{down}{pgdn}q", 17,
     "Paina ESCiä.",    Screen::Title,   Colour::LightGrey},
    {"help",       Screen::Help,           nothingToPrepare,    "exit{enter}",   13,
     "   Paina ESCiä.", Screen::Company, Colour::Red},
    {"statistics", Screen::Statistics,     aNewGame,            "x{up}{enter}",  16,
     "    Paina ESCiä", Screen::Company, Colour::Cyan},
    {"promotion",  Screen::Promotion,      theFirstPromotion,   "{enter}a",      4,
     "Paina ESCiä!!!",  Screen::Company, Colour::Cyan},
    {"completion", Screen::GameCompletion, aGameBelowTheRecord, "{enter}x{up}",  15,
     "Paina ESCiä.",    Screen::Title,   Colour::Cyan},
};
// clang-format on

class WaitsForEsc : public testing::ScreenTest, public ::testing::WithParamInterface<EscCase> {
 protected:
  WaitsForEsc() {
    console.setColour(Colour::Cyan);  // as the screen before leaves it
    GetParam().prepare(state, files);
  }
};

TEST_P(WaitsForEsc, OtherKeysAreIgnoredAndEscLeads) {
  const EscCase& c = GetParam();
  type(c.otherKeys);
  EXPECT_EQ(showScreen(c.screen), std::nullopt) << "still waiting after the other keys";
  EXPECT_EQ(row(c.promptRow), c.prompt);

  // Taken after the first showing, so the comparison covers only the second showing, its ignored
  // keys and ESC.
  const float money = state.money;
  type(c.otherKeys);
  type("{esc}");
  EXPECT_EQ(showScreen(c.screen), c.afterEsc);
  // The other keys must have been read and dropped, not left in the queue for the next screen.
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(state.money, money);
  EXPECT_EQ(console.colour(), c.colourLeft);
}

INSTANTIATE_TEST_SUITE_P(InformationScreens, WaitsForEsc, ::testing::ValuesIn(kEscCases));

// ---- Messages that an outcome calls for -------------------------------------------------

struct TwoFlags {
  bool first = false;
  bool second = false;
};

enum class OneOf { Fine, Bad, Worse };

// Each entry is a condition, a row, a column and a text: column 5 puts four spaces before "eka".
// Here the condition points to a flag, so several entries can hold at once; in kValueMessages it
// is a value, and at most one entry matches.
constexpr std::array<OutcomeMessage<TwoFlags>, 2> kFlagMessages{{
    {&TwoFlags::first, 3, 5, "eka"},
    {&TwoFlags::second, 4, 1, "toka"},
}};

constexpr std::array<OutcomeMessage<OneOf>, 2> kValueMessages{{
    {OneOf::Bad, 3, 5, "paha"},
    {OneOf::Worse, 4, 1, "pahempi"},
}};

class OutcomeMessages : public testing::ScreenTest {};

// Each message the outcome calls for is shown at its place and waits for its own key.
TEST_F(OutcomeMessages, EveryFlagThatHoldsIsShownInTheTablesOrder) {
  // Two messages need two keys; with only one, the second message would still be waiting.
  type("ab");
  showOutcomeMessages(console, kFlagMessages, TwoFlags{true, true});
  EXPECT_EQ(row(3), "    eka");
  EXPECT_EQ(row(4), "toka");
  EXPECT_EQ(terminal.keysLeft(), 0u);

  console.clearScreen();
  type("a");
  showOutcomeMessages(console, kFlagMessages, TwoFlags{false, true});
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "toka");
  EXPECT_EQ(terminal.keysLeft(), 0u);

  type("a");
  console.clearScreen();
  showOutcomeMessages(console, kFlagMessages, TwoFlags{});
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(terminal.keysLeft(), 1u) << "no message, no key";
}

TEST_F(OutcomeMessages, AnEnumOutcomeShowsItsOwnMessageOnly) {
  type("a");
  showOutcomeMessages(console, kValueMessages, OneOf::Worse);
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "pahempi");
  EXPECT_EQ(terminal.keysLeft(), 0u);
  type("a");
  showOutcomeMessages(console, kValueMessages, OneOf::Fine);
  // The screen was not cleared, so "pahempi" still stands on row 4; the unused key is what shows
  // that Fine has no message.
  EXPECT_EQ(terminal.keysLeft(), 1u);
}

}  // namespace
}  // namespace tv
