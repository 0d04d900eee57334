// The completion screen when another copy of the game, stuck in a write of its own, holds the
// directory's lock: the name the player typed is not dropped.

#include <chrono>
#include <optional>
#include <string>

#include "career/game_completion.h"
#include "console/files/directory_lock.h"
#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

const std::string kStandingRecord =
    cp437FromUtf8(" 3E+07 \r\nVilho\r\nSeikkailu Oy\r\nVilho Virta\r\nSO\r\nTampere\r\n");
constexpr std::string_view kRecordFile = "listan.lst";

// The other copy (its lock, by an open of the directory of its own) finishes just as this
// game's wait gives up (the wait cut short, not to wait its seconds), so a second try finds
// the lock free.
class RecordWhileAnotherCopyWrites : public testing::ScreenTest {
 protected:
  RecordWhileAnotherCopyWrites()
      : other_(std::in_place, files.path(), std::chrono::milliseconds(0)) {
    EXPECT_TRUE(other_->held());
    setLockWaitCut([this] {
      other_.reset();
      return true;
    });
    files.write(kRecordFile, kStandingRecord);
    state.year = 1950;
    state.money = 30000000;
    state.debt = 0;
    state.companyName = std::string("Jännityskirjat"_cp);
  }
  ~RecordWhileAnotherCopyWrites() override { setLockWaitCut({}); }

  std::string recordFile() const { return files.read(kRecordFile); }

 private:
  std::optional<DirectoryLock> other_;
};

TEST_F(RecordWhileAnotherCopyWrites, AsksOnRedBelowTheMessageWithTheResultShown) {
  type("Aapo{enter}");
  showScreen(Screen::GameCompletion);
  EXPECT_EQ(row(3), " Vuosi  1950 , pääsit pelin läpi!!!");
  EXPECT_EQ(row(10), "Nimi                : Aapo");
  EXPECT_EQ(row(16), "Files in use by another copy");
  EXPECT_EQ(row(17), "Yritetäänkö uudelleen (k/e)?");
  EXPECT_EQ(colour(17, 1), 4);
}

TEST_F(RecordWhileAnotherCopyWrites, WritesTheTypedNameWhenThePlayerTriesAgain) {
  type("Aapo{enter}k{esc}");
  EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title);
  EXPECT_EQ(recordFile().substr(0, 15), " 3E+07 \r\nAapo\r\n");
  EXPECT_EQ(row(10), "Nimi                : Aapo");
  EXPECT_EQ(row(15), "Paina ESCiä.");
  EXPECT_EQ(row(16), "") << "the message gone once written";
  EXPECT_EQ(row(17), "");
  EXPECT_EQ(state.bestPlayerName, "Aapo");
}

TEST_F(RecordWhileAnotherCopyWrites, LeavesTheFileAsItWasForAPlayerWhoDoesNot) {
  type("Aapo{enter}e{esc}");
  EXPECT_EQ(showScreen(Screen::GameCompletion), Screen::Title);
  EXPECT_EQ(row(10), "Nimi                : Aapo") << "the result still stands for this run";
  EXPECT_EQ(row(16), "Files in use by another copy");
  EXPECT_EQ(row(17), "");
  EXPECT_EQ(recordFile(), kStandingRecord);
}

}  // namespace
}  // namespace tv
