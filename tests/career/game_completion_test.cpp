/*
 * Plays the end of a game on a scripted terminal, from the printed book report to the closing
 * screen and back to the title. The report decides whether a promotion, the completion or the
 * company screen follows. The closing screen then compares the game's money with the record file,
 * asks for a name if the game takes the record, writes the file and shows the record that stands.
 * The tests check the rows, the file's bytes and the state, and also cover a failed write and keys
 * typed too early.
 */
#include "career/game_completion.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

const std::string kStandingRecord =
    cp437FromUtf8(" 3E+07 \r\nVilho\r\nSeikkailu Oy\r\nVilho Virta\r\nSO\r\nTampere\r\n");

class GameCompletion : public testing::ScreenTest {
 protected:
  GameCompletion() {
    console.setColour(Colour::Cyan);  // as the screen before leaves it
    state.year = 1950;
    // With no debt, 25000000 is exactly enough to complete the game, so a test has to change only
    // what it wants to differ.
    state.money = 25000000;
    state.debt = 0;
    state.companyName = std::string("Jännityskirjat"_cp);
    state.publisherName = "Kalle Kustantaja";
    state.companyAbbrev = "JK";
    state.companyCity = std::string("Hämeenlinna"_cp);
    // Below the 1100000 that counts as a big profit, so the report brings no promotion unless a
    // test raises it.
    state.yearProfit = 200000;
  }

  std::string recordFile() const { return files.read(kRecordFile); }

  // Spelled out and not taken from the record's own constant, so a changed file name would fail
  // here. Member function bodies see the whole class, so recordFile may use it before this line.
  static constexpr std::string_view kRecordFile = "listan.lst";
};

TEST_F(GameCompletion, TheReportEndsACompletedGameOnItsFirstKey) {
  type("x");
  EXPECT_EQ(showScreen(Screen::PrintedBookReport), Screen::GameCompletion);
  state.money = 30000000;
  state.debt = 1;
  // One lati of debt turns the same report into an ordinary one: x no longer leaves it and Escape
  // goes to the company screen.
  type("x{esc}");
  EXPECT_EQ(showScreen(Screen::PrintedBookReport), Screen::Company);
  state.promotionStage = -1;
  state.money = 100;
  state.debt = 0;
  // The key does not matter: an arrow ends the report of a completed game as well as a letter
  // does.
  type("{up}");
  EXPECT_EQ(showScreen(Screen::PrintedBookReport), Screen::GameCompletion);
}

TEST_F(GameCompletion, TheHighestRankCompletesOnTheNextReportOnly) {
  state.money = 30000000;
  // The report counts this book as the 14th, which at stage 2 gives the last promotion. The money
  // and debt would already complete the game, but the promotion goes first.
  state.bigProfitCount = 13;
  state.promotionStage = 2;
  state.yearProfit = 1100000;
  type("x");
  EXPECT_EQ(showScreen(Screen::PrintedBookReport), Screen::Promotion);
  EXPECT_EQ(state.promotionStage, -1);
  type("{esc}");
  EXPECT_EQ(showScreen(Screen::Promotion), Screen::Company);
  state.yearProfit = 1100000;  // a 15th big book promotes no further
  type("x");
  EXPECT_EQ(showScreen(Screen::PrintedBookReport), Screen::GameCompletion);
}

TEST_F(GameCompletion, AFirstGameAsksForTheNameAndWritesTheRecord) {
  // The name and Enter answer the question, x is passed over, and Escape ends the screen.
  type("Aapo{enter}x{esc}");
  EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title);
  EXPECT_EQ(row(1), "Pääsit parhaaksi kustantajaksi. Kirjoita nimesi (8 DOS-standr. merkkiä):");
  EXPECT_EQ(row(2), "Aapo");
  EXPECT_EQ(row(3), " Vuosi  1950 , pääsit pelin läpi!!!");
  EXPECT_EQ(row(4), " Rahaakin sinulle jäi  2.5E+07  latia.");
  EXPECT_EQ(row(5), " Tässä on paras pelaaja:");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), std::string(18, ' ') + "The Best Player of Torvenkas peli:");
  EXPECT_EQ(row(9), "Rahat               :  2.5E+07");
  EXPECT_EQ(row(10), "Nimi                : Aapo");
  EXPECT_EQ(row(11), "Kustantajannimi     : Kalle Kustantaja");
  EXPECT_EQ(row(12), "Kustantamonnimi     : Jännityskirjat");
  EXPECT_EQ(row(13), "Kustant. lyhenne    : JK");
  EXPECT_EQ(row(14), "kustant. paikkakunta: Hämeenlinna");
  EXPECT_EQ(row(15), "Paina ESCiä.");
  // Nothing follows the prompt when the write succeeds; this is the row where a failure is
  // reported.
  EXPECT_EQ(row(16), "");
  EXPECT_EQ(colour(15, 1), 4);
  EXPECT_EQ(colour(7, 19), 3);
  // The prompt is printed in colour 4, so the screen has to set the earlier colour again before it
  // returns.
  EXPECT_EQ(console.colour(), Colour::Cyan);
  EXPECT_EQ(recordFile(), cp437FromUtf8(" 2.5E+07 \r\nAapo\r\nJännityskirjat\r\n"
                                        "Kalle Kustantaja\r\nJK\r\nHämeenlinna\r\n"));
  EXPECT_EQ(state.bestMoney, 25000000);
  EXPECT_EQ(state.bestPlayerName, "Aapo");
}

TEST_F(GameCompletion, EqualMoneyTakesTheRecord) {
  files.write(kRecordFile, kStandingRecord);
  // Equal to the 3E+07 in the file; a tie goes to the new game.
  state.money = 30000000;
  type("Aapo{enter}{esc}");
  EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title);
  EXPECT_EQ(row(2), "Aapo");
  EXPECT_EQ(row(10), "Nimi                : Aapo");
  EXPECT_EQ(row(12), "Kustantamonnimi     : Jännityskirjat");
}

TEST_F(GameCompletion, LessMoneyShowsTheRecordAndLeavesItsFileAsItWas) {
  files.write(kRecordFile, kStandingRecord);
  // No name is asked for, so the typed name is passed over like other keys until Escape.
  type("Aapo{enter}{esc}");
  EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title);
  // The two rows of the question stay blank and the rest keeps its place, so the year is on row 3
  // with or without a question.
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), " Vuosi  1950 , pääsit pelin läpi!!!");
  EXPECT_EQ(row(9), "Rahat               :  3E+07");
  EXPECT_EQ(row(10), "Nimi                : Vilho");
  EXPECT_EQ(row(11), "Kustantajannimi     : Vilho Virta");
  EXPECT_EQ(row(12), "Kustantamonnimi     : Seikkailu Oy");
  EXPECT_EQ(recordFile(), kStandingRecord);
  EXPECT_EQ(files.names(), std::set<std::string>{"listan.lst"});
  EXPECT_EQ(state.companyName, "Seikkailu Oy") << "the game's names are the holder's now";
  EXPECT_EQ(state.bestMoney, 30000000);
}

// The record in a directory of its own (the one the machine's players share): read and
// written there, the saves' directory untouched.
TEST_F(GameCompletion, TheRecordIsReadAndWrittenInTheRecordsDirectory) {
  const testing::TempDir shared;
  // Keeps the directory of the saves and moves only the record to the shared one.
  game.files = GameFiles(game.files.saves(), shared.path());
  shared.write(kRecordFile, kStandingRecord);
  state.money = 40000000;
  type("Aapo{enter}{esc}");
  EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title);
  EXPECT_EQ(row(10), "Nimi                : Aapo");
  // The first 15 characters are the money line, 9 with its line end, and the name line, 6 with its
  // own.
  EXPECT_EQ(shared.read(kRecordFile).substr(0, 15), " 4E+07 \r\nAapo\r\n");
  EXPECT_EQ(files.names(), std::set<std::string>{});
}

TEST_F(GameCompletion, ARecordFileThatCannotBeReadIsBeaten) {
  for (const char* bytes : {"", " 3E+07 \r\nVilho\r\n"}) {
    // The file is put back to unreadable in each round, since the round before has replaced it
    // with a good record.
    files.write(kRecordFile, bytes);
    state.money = 100;
    state.promotionStage = -1;
    type("Aapo{enter}{esc}");
    EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title) << bytes;
    EXPECT_EQ(row(10), "Nimi                : Aapo") << bytes;
    // Even 100 lati takes the record, although the second file's first line says 3E+07: a file
    // that is too short has no say.
    EXPECT_EQ(recordFile().substr(0, 12), " 100 \r\nAapo\r") << bytes;
  }
}

TEST_F(GameCompletion, ANameWithACommaIsKeptWhole) {
  state.companyName = "Virta, Vuori ja Kumpp.";
  // The quotes let the typed name hold a comma and do not become part of it.
  type("\"Aapo, Kalle\"{enter}{esc}");
  showScreen(Screen::GameCompletion);
  EXPECT_EQ(row(10), "Nimi                : Aapo, Kalle");
  EXPECT_EQ(row(12), "Kustantamonnimi     : Virta, Vuori ja Kumpp.");
  EXPECT_EQ(state.companyName, "Virta, Vuori ja Kumpp.");
}

TEST_F(GameCompletion, AFailedWriteIsShownAndTheResultStillStands) {
  files.write(kRecordFile, kStandingRecord);
  // The file can still be read, so the comparison with 30000000 works and ties; only the write
  // that follows fails.
  std::filesystem::permissions(files.path() / kRecordFile, std::filesystem::perms::owner_read);
  state.money = 30000000;
  type("Aapo{enter}{esc}");
  EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title);
  EXPECT_EQ(row(10), "Nimi                : Aapo");
  EXPECT_EQ(row(12), "Kustantamonnimi     : Jännityskirjat");
  EXPECT_EQ(row(15), "Paina ESCiä.");
  EXPECT_EQ(row(16), "Permission denied");
  // The file keeps the old record while the screen and the state show the new one, so the two
  // differ after a failed write.
  EXPECT_EQ(recordFile(), kStandingRecord);
  EXPECT_EQ(state.bestPlayerName, "Aapo");
}

// Keys the player typed while reading the report: the first leaves the report, and the rest
// must neither take the next screen away unseen nor become the record holder's name.
struct TypedAheadCase {
  const char* name;
  // Sets up a promotion, which also needs a debt so that the game is not completed.
  bool promotionDue;
  // Puts a record of 30000000 in the file, which the game's 25000000 does not reach, so no name is
  // asked for.
  bool recordStands;
  const char* typedLater;  // after the next screen has shown
  Screen shownLast;
  int row;
  const char* rowText;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TypedAheadCase& c, std::ostream* os) { *os << c.name; }

class KeysTypedOnTheReport : public GameCompletion,
                             public ::testing::WithParamInterface<TypedAheadCase> {};

TEST_P(KeysTypedOnTheReport, AreDroppedWhenTheNextScreenFirstShows) {
  const TypedAheadCase& c = GetParam();
  if (c.promotionDue) {
    state.debt = 1;
    // The report raises this to 3, the count that promotes from stage 0.
    state.bigProfitCount = 2;
    state.yearProfit = 1100000;
  }
  if (c.recordStands) files.write(kRecordFile, kStandingRecord);
  // The x leaves the report. Were the rest kept, u and Enter would answer the name question and
  // Escape would close the next screen.
  terminal.addTypedAhead("xu{enter}{esc}");
  type(c.typedLater);
  EXPECT_EQ(runFrom(Screen::PrintedBookReport), std::nullopt);
  // A leftover Escape would have moved a promotion on to the company screen, so the last screen
  // shown proves the keys were dropped.
  EXPECT_EQ(last, c.shownLast);
  EXPECT_EQ(row(c.row), c.rowText);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Screens, KeysTypedOnTheReport,
    ::testing::Values(
        TypedAheadCase{"APromotion", true, false, "", Screen::Promotion, 1,
                       "Onnea!!! Olet nyt Etelä-Suomen suurin kirjakustantaja!!!"},
        TypedAheadCase{"TheNameQuestion", false, false, "Aino{enter}", Screen::GameCompletion,
                       10, "Nimi                : Aino"},
        TypedAheadCase{"TheEndWithoutARecord", false, true, "", Screen::GameCompletion, 10,
                       "Nimi                : Vilho"}),
    [](const ::testing::TestParamInfo<TypedAheadCase>& caseInfo) { return caseInfo.param.name; });
// clang-format on

}  // namespace
}  // namespace tv
