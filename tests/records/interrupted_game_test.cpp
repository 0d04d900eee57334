/*
 * Writes an interrupted game into the slot 0 files, opens the question about it and checks where
 * each answer leads. The fixture holds the game to be written in one state, while the screen works
 * on another, so a resumed game shows as values crossing from the first to the second. A
 * successful read, a refusal and a failed read all end with the slot 0 files removed.
 */
#include "records/interrupted_game.h"

#include <ctime>
#include <set>
#include <string>

#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

class InterruptedGameQuestion : public testing::ScreenTest {
 protected:
  InterruptedGameQuestion() {
    kept.money = 12345;
    kept.year = 1905;
    kept.debt = 7;
    kept.companyName = "Kirja ja Kansi Oy"_cp;
    kept.authorName = "Eemeli K. Sarvi";
  }

  // A failed write is fatal only to this helper: the calling test goes on.
  void keep() {
    ASSERT_FALSE(writeInterruptedGame(kept, files.path(), "Keskeytetty 1.2.2026 klo 3.04"));
  }

  // Starts as the start-up state before the constructor body sets the fields that the tests look
  // for.
  GameState kept = startupState();
};

TEST_F(InterruptedGameQuestion, ComesBeforeTheTitleOnlyWhenThereIsOne) {
  EXPECT_EQ(openingScreen(game), Screen::Title);
  keep();
  // Choosing the opening screen only looks: both files are still there afterwards.
  EXPECT_EQ(openingScreen(game), Screen::InterruptedGame);
  EXPECT_EQ(files.names(), (std::set<std::string>{"save000.kts", "save000.sav"}));
}

TEST_F(InterruptedGameQuestion, NamesTheCompanyTheYearAndTheMoney) {
  keep();
  // With no key queued the screen draws, finds no answer and returns no next screen.
  EXPECT_EQ(showScreen(Screen::InterruptedGame), std::nullopt);
  EXPECT_EQ(row(8), "              Edellinen peli jäi kesken.");
  EXPECT_EQ(row(9), "              Keskeytetty 1.2.2026 klo 3.04");
  EXPECT_EQ(row(11), "              Kirja ja Kansi Oy");
  EXPECT_EQ(row(12), "              Vuosi  1905");
  EXPECT_EQ(row(13), "              Rahaa  12345  latia");
  EXPECT_EQ(row(15), "              Jatketaanko keskeytynyttä peliä (k/e)?");
  // Fourteen blanks stand before each text, so column 15 holds its first letter.
  EXPECT_EQ(colour(8, 15), static_cast<int>(Colour::Cyan));
  EXPECT_EQ(colour(11, 15), static_cast<int>(Colour::LightGrey));
  EXPECT_EQ(colour(15, 15), static_cast<int>(Colour::Red));
  EXPECT_EQ(terminal.lastCursor().row, 16);
  EXPECT_EQ(files.names().size(), 2u) << "unanswered, it stays";
}

struct Answer {
  const char* keys;
  Screen next;
};

// Only "k" goes on, as with the game's other k/e questions; either way the file is gone.
const Answer kAnswers[] = {
    {"k{enter}", Screen::Company}, {"e{enter}", Screen::Title},     {"K{enter}", Screen::Title},
    {"{enter}", Screen::Title},    {"kyllä{enter}", Screen::Title},
};

TEST_F(InterruptedGameQuestion, KResumesTheGameAnyOtherAnswerDropsItEitherWayItIsGone) {
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(answer.keys);
    // The state and the files are made anew for each answer, since a resumed game changes the one
    // and every answer removes the other.
    state = startupState();
    keep();
    type(answer.keys);
    EXPECT_EQ(showScreen(Screen::InterruptedGame), answer.next);
    EXPECT_EQ(files.names(), std::set<std::string>{});
    const bool resumed = answer.next == Screen::Company;
    EXPECT_EQ(state.money, resumed ? 12345 : startupState().money);
    EXPECT_EQ(state.companyName, resumed ? kept.companyName : startupState().companyName);
    EXPECT_EQ(state.authorName, resumed ? kept.authorName : startupState().authorName);
  }
}

TEST_F(InterruptedGameQuestion, ResumingReadsTheSlotTitlesAsTheQuickLoadDoes) {
  keep();
  // Slot 2 gets a title without a save: reading titles needs no save, and removing the slot 0 pair
  // must leave this file alone.
  files.write("save002.kts", "Toka\r\n");
  type("k{enter}");
  EXPECT_EQ(showScreen(Screen::InterruptedGame), Screen::Company);
  EXPECT_EQ(state.slotName2, "Toka");
  EXPECT_EQ(files.names(), std::set<std::string>{"save002.kts"});
}

struct Damage {
  const char* what;
  const char* save;  // nullptr: no save file
  const char* message;
};

const Damage kDamages[] = {
    {"a title without its save", nullptr, "File not found"},
    {"a save that ends after two numbers", " 500000  1000000\r\n", "Input past end of file"},
};

TEST_F(InterruptedGameQuestion, OneThatCannotBeReadIsReportedAndRemoved) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    files.write("save000.kts", "Keskeytetty\r\n");
    if (damage.save != nullptr) files.write("save000.sav", damage.save);
    // This key dismisses the message, after which the title screen follows.
    type("x");
    EXPECT_EQ(showScreen(Screen::InterruptedGame), Screen::Title);
    EXPECT_EQ(row(10), std::string("              ") + damage.message);
    EXPECT_EQ(files.names(), std::set<std::string>{});
    EXPECT_EQ(state.money, startupState().money);
  }
}

TEST(InterruptedGameTitle, SaysWhenTheGameWasInterrupted) {
  std::tm local{};
  // Years count from 1900 and months from 0, so month 2 is printed as 3.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 7;
  // A negative value lets mktime work out whether summer time applies, so the local hour stays 9.
  local.tm_isdst = -1;
  // Minutes are padded to two digits, while the hour, day and month are not.
  EXPECT_EQ(interruptedGameTitle(std::mktime(&local)), "Keskeytetty 5.3.2026 klo 9.07");
}

}  // namespace
}  // namespace tv
