/*
 * Shows the best player screen from a scripted terminal and checks its rows, its colours, the
 * screen it leads to and the files left behind. Keys are queued with type before showScreen runs
 * the screen, and the rows are read afterwards. Showing a readable or default record also copies
 * it into the game state, while a file that cannot be read leaves the state alone. No test expects
 * the screen to write a file.
 */
#include "career/best_player_view.h"

#include <set>
#include <string>

#include "career/best_player_record.h"
#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

const std::string kStandingRecord =
    cp437FromUtf8(" 3E+07 \r\nVilho\r\nSeikkailu Oy\r\nVilho Virta\r\nSO\r\nTampere\r\n");

class BestPlayerView : public testing::ScreenTest {
 protected:
  BestPlayerView() {
    console.setColour(Colour::Cyan);  // as the screen before leaves it
    // These names differ from the ones in the record, so a test can tell whether the screen has
    // replaced them.
    state.companyName = "Oma Oy";
    state.publisherName = "Oma";
    state.companyAbbrev = "OO";
    state.companyCity = "Oulu";
  }
};

TEST_F(BestPlayerView, ShowsTheRecordAndTakesItsNames) {
  files.write(kBestPlayerFile, kStandingRecord);
  // The x and the Enter are passed over; Escape is what leaves the screen.
  type("x{enter}{esc}");
  EXPECT_EQ(showScreen(Screen::BestPlayerView), Screen::Title);
  EXPECT_EQ(row(1), std::string(18, ' ') + "The Best Player of Torvenkas peli:");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Rahat               :  3E+07");
  EXPECT_EQ(row(4), "Nimi                : Vilho");
  EXPECT_EQ(row(5), "Kustantajannimi     : Vilho Virta");
  EXPECT_EQ(row(6), "Kustantamonnimi     : Seikkailu Oy");
  EXPECT_EQ(row(7), "Kustant. lyhenne    : SO");
  EXPECT_EQ(row(8), "kustant. paikkakunta: Tampere");
  EXPECT_EQ(row(9), "Paina ESCiä.");
  // The title starts after 18 spaces, so column 19 holds its first letter.
  EXPECT_EQ(colour(1, 19), 3);
  EXPECT_EQ(colour(9, 1), 4);
  EXPECT_EQ(state.companyName, "Seikkailu Oy");
  EXPECT_EQ(state.publisherName, "Vilho Virta");
  EXPECT_EQ(state.companyCity, "Tampere");
  EXPECT_EQ(state.bestMoney, 30000000);
  // Showing the record twice more, now that the state holds its names, must not alter the file or
  // add another.
  type("{esc}{esc}");
  showScreen(Screen::BestPlayerView);
  showScreen(Screen::BestPlayerView);
  EXPECT_EQ(files.read(kBestPlayerFile), kStandingRecord);
  EXPECT_EQ(files.names(), std::set<std::string>{"listan.lst"});
}

TEST_F(BestPlayerView, AMissingFileShowsTheDefaultRecordAndWritesNothing) {
  type("{esc}");
  EXPECT_EQ(showScreen(Screen::BestPlayerView), Screen::Title);
  // The default record is asked for and not spelled out, so its names can change without breaking
  // this test. Only the screen row needs converting to UTF-8; the state keeps CP437 like the
  // record.
  const BestPlayerRecord standing = defaultBestPlayerRecord();
  EXPECT_EQ(row(3), "Rahat               :  0");
  EXPECT_EQ(row(4), "Nimi                : " + utf8FromCp437(standing.playerName));
  EXPECT_EQ(state.companyName, standing.companyName);
  EXPECT_EQ(files.names(), std::set<std::string>{});
}

TEST_F(BestPlayerView, AShortFileShowsWhyOnOneKeyAndIsLeftAsItIs) {
  const std::string shortFile = " 3E+07 \r\nVilho\r\n";
  files.write(kBestPlayerFile, shortFile);
  // With an error shown, any key such as x is enough, where the record itself waits for Escape.
  type("x");
  EXPECT_EQ(showScreen(Screen::BestPlayerView), Screen::Title);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "Input past end of file");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(files.read(kBestPlayerFile), shortFile);
  // The failed read must not half fill the state: the company name and the best money stay as they
  // were, although the file's first line holds an amount.
  EXPECT_EQ(state.companyName, "Oma Oy");
  EXPECT_EQ(state.bestMoney, 0);
}

TEST_F(BestPlayerView, OpensFromTheTitleMenuOnACleanScreen) {
  files.write(kBestPlayerFile, kStandingRecord);
  state.mainMenuChoice = 13;
  type("{enter}{esc}p");
  EXPECT_EQ(runFrom(Screen::Title), std::nullopt);
  EXPECT_EQ(last, Screen::BestPlayerView);
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(row(9), "Paina ESCiä.");
}

}  // namespace
}  // namespace tv
