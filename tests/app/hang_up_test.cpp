#include "app/hang_up.h"

#include <set>
#include <string>
#include <variant>

#include "career/best_player_record.h"
#include "console/text/cp437.h"
#include "records/interrupted_game.h"
#include "support/screen_test.h"

namespace tv {
namespace {

// The flow runs on a terminal that hangs up once the keys are used up, as a closed window
// does at the game's next wait for a key.
class HangUp : public testing::ScreenTest {
 protected:
  HangUp() {
    terminal.hangUpAtTheEnd();
    setUpCompany();
  }

  void setUpCompany() {
    state = startupState();
    state.money = 123456;
    state.debt = 654321;
    state.year = 1907;
    state.companyName = "Kirja ja Kansi Oy"_cp;
    state.authorName = "Eemeli K. Sarvi";
  }

  void runUntilTheHangUp(Screen first) { EXPECT_THROW(run(game, first), TerminalHungUp); }

  SaveRecord keptRecord() {
    auto read = readInterruptedGame(files.path());
    if (const FileError* error = std::get_if<FileError>(&read)) {
      ADD_FAILURE() << fileErrorMessage(*error);
      return {};
    }
    return std::get<InterruptedGame>(read).record;
  }
};

const std::set<std::string> kInterruptedGameFiles{"save000.kts", "save000.sav"};

struct Place {
  const char* what;
  Screen first;
  const char* keys;
  bool kept;
};

// A few screens of each kind; the slots and the record are never written.
const Place kPlaces[] = {
    {"the title", Screen::Title, "{down}", false},
    {"the options", Screen::Options, "+", false},
    {"names for a new game", Screen::NewGame, "Vil", false},
    {"the company menu", Screen::Company, "pan", true},
    {"a loan being typed", Screen::Bank, "3{enter}5000", true},
    {"the statistics", Screen::Company, "i{enter}", true},
    {"the form", Screen::Company, "u{enter}{down}{right}", true},
    {"the quit question", Screen::Company, "exit{enter}", true},
};

TEST_F(HangUp, KeepsTheRunningGameWhereACompanyRunsAndNothingElsewhere) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.what);
    testing::TempDir here;
    game.files = here.path();
    setUpCompany();
    type(place.keys);
    runUntilTheHangUp(place.first);
    if (!place.kept) {
      EXPECT_EQ(here.names(), std::set<std::string>{});
      continue;
    }
    EXPECT_EQ(here.names(), kInterruptedGameFiles);
    const auto read = readInterruptedGame(here.path());
    ASSERT_TRUE(std::holds_alternative<InterruptedGame>(read));
    const InterruptedGame& kept = std::get<InterruptedGame>(read);
    EXPECT_EQ(kept.record.money, 123456);
    EXPECT_EQ(kept.record.debt, 654321);
    EXPECT_EQ(kept.record.year, 1907);
    EXPECT_EQ(kept.record.authorName, "Eemeli K. Sarvi");
    ASSERT_TRUE(kept.record.extras);
    EXPECT_EQ(kept.record.extras->companyName, "Kirja ja Kansi Oy"_cp);
    EXPECT_EQ(kept.title.rfind("Keskeytetty ", 0), 0u) << kept.title;
  }
}

// The report's key would have carried out the promotion its close made due; the kept game
// has it, the running one is left as it stands.
TEST_F(HangUp, OnTheReportTheGameIsKeptWithTheYearsPromotion) {
  state.yearProfit = 2000000;  // a big-profit book: the third
  state.bigProfitCount = 2;
  state.promotionStage = 0;
  runUntilTheHangUp(Screen::PrintedBookReport);
  const SaveRecord kept = keptRecord();
  EXPECT_EQ(kept.promotionStage, 1);
  EXPECT_EQ(kept.bigProfitCount, 3);
  EXPECT_GT(kept.money, state.money);
  ASSERT_TRUE(kept.extras);
  EXPECT_EQ(kept.extras->rankTitle, "Etelä-Suomen Suurin kirjakustantaja"_cp);
  EXPECT_EQ(state.promotionStage, 0);
}

TEST_F(HangUp, AtTheBestPlayerQuestionTheRecordTakesTheNameTypedSoFar) {
  state.money = 30000000;
  state.debt = 0;
  type("Pel{bs}k");
  runUntilTheHangUp(Screen::GameCompletion);
  EXPECT_EQ(files.names(), std::set<std::string>{std::string(kBestPlayerFile)});
  const RecordRead record = readBestPlayerRecord(files.path());
  ASSERT_EQ(record.status, RecordRead::Status::Read);
  EXPECT_EQ(record.record.playerName, "Pek");
  EXPECT_EQ(record.record.money, 30000000);
  EXPECT_EQ(record.record.companyName, "Kirja ja Kansi Oy"_cp);
}

// After the question the record is written; the completed game has nothing more to keep.
TEST_F(HangUp, AfterTheBestPlayerQuestionNothingMoreIsWritten) {
  state.money = 30000000;
  state.debt = 0;
  type("Pekka{enter}");
  runUntilTheHangUp(Screen::GameCompletion);
  EXPECT_EQ(readBestPlayerRecord(files.path()).record.playerName, "Pekka");
  EXPECT_EQ(files.names(), std::set<std::string>{std::string(kBestPlayerFile)});
}

// A player who broke off with Ctrl+C is not kept, whatever comes after it.
TEST_F(HangUp, AfterABreakNothingIsKept) {
  type("{ctrl-c}");
  try {
    run(game, Screen::Company);
    ADD_FAILURE() << "the flow ran on";
  } catch (const TerminalHungUp&) {
    ADD_FAILURE() << "a hang-up after the break";
  } catch (const ProgramEnded&) {
  }
  EXPECT_EQ(files.names(), std::set<std::string>{});
}

}  // namespace
}  // namespace tv
