/*
 * Checks the rules for the end of a game without any screen: when a game counts as completed, when
 * its money takes the record, and which record the state holds afterwards. The first two are
 * decisions on plain values. The last works through holdStandingRecord, which reads the record
 * file again, so that test prepares a real directory for each case.
 */
#include "career/completion_rules.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

TEST(Completion, NeedsTheDebtPaidAndTheHighestRankOrTheMoney) {
  struct Case {
    const char* name;
    float stage;
    float money;
    float debt;
    bool completed;
  };
  // A debt of any size blocks completion, even half a lati. Without debt, either stage -1 or at
  // least 25000000 is enough, and at stage -1 the money may even be negative.
  const Case cases[] = {
      {"the money at the first rank", 0, 25000000, 0, true},
      {"more money", 1, 30000000, 0, true},
      {"just too little money", 2, 24999998, 0, false},
      {"money with one lati of debt", 0, 30000000, 1, false},
      {"money with a fraction of debt", 0, 30000000, 0.5f, false},
      {"the highest rank, little money", -1, 1000, 0, true},
      {"the highest rank, no money", -1, 0, 0, true},
      {"the highest rank in the red", -1, -5000, 0, true},
      {"the highest rank with debt", -1, 30000000, 1, false},
      {"the second rank", 2, 1000000, 0, false},
  };
  for (const Case& c : cases) {
    GameState state = startupState();
    state.promotionStage = c.stage;
    state.money = c.money;
    state.debt = c.debt;
    EXPECT_EQ(checkCompletion(state), c.completed) << c.name;
  }
}

TEST(Completion, EqualMoneyTakesTheRecordAndAnUnreadableFileIsBeaten) {
  RecordRead standing;
  standing.status = RecordRead::Status::Read;
  standing.record.money = 25000000;
  EXPECT_TRUE(takesTheRecord(25000000, standing));
  EXPECT_TRUE(takesTheRecord(30000000, standing));
  // Floats of this size are 2 apart, so 24999998 is the nearest value below 25000000; 24999999
  // cannot be held.
  EXPECT_FALSE(takesTheRecord(24999998, standing));
  standing.status = RecordRead::Status::Unreadable;
  // The record still holds 25000000 here, yet -5000 beats it: the status decides before the money
  // is compared.
  EXPECT_TRUE(takesTheRecord(-5000, standing));
  // A default RecordRead stands for a missing file with money 0, so 0 ties and takes the record
  // while -1 does not.
  EXPECT_TRUE(takesTheRecord(0, RecordRead{}));  // the default record of a missing file
  EXPECT_FALSE(takesTheRecord(-1, RecordRead{}));
}

// Which record the state holds after the closing screen: the file as it now reads, else the
// one decided on; a new record that could not be written stays as the game set it.
TEST(Completion, TheStandingRecordIsTheFileReadBackElseTheOneDecidedOn) {
  // Three records with no name in common, so a comparison shows which source the state took its
  // values from.
  const BestPlayerRecord fileRecord{30000000,      "Vilho", "Seikkailu Oy",
                                    "Vilho Virta", "SO",    "Tampere"};
  const BestPlayerRecord before{20000000, "Ennen", "Vanha Oy", "Vanha", "VO", "Vaasa"};
  const BestPlayerRecord game{25000000, "Aapo", "Oma Oy", "Oma", "OO", "Oulu"};
  struct Case {
    const char* name;
    bool fileReadable;
    bool newRecord;
    bool written;
    // A reference to one of the three records above, which outlive the table.
    const BestPlayerRecord& held;
  };
  const Case cases[] = {
      {"the file read back", true, false, true, fileRecord},
      {"a new record read back", true, true, true, fileRecord},
      {"an unreadable file, no new record", false, false, true, before},
      {"an unreadable file after a new record", false, true, true, game},
      {"a new record not written", true, true, false, game},
  };
  for (const Case& c : cases) {
    // A directory for each case keeps the file of one case from being read in the next.
    testing::TempDir files;
    if (c.fileReadable) {
      ASSERT_EQ(writeBestPlayerRecord(fileRecord, files.path()), std::nullopt);
    } else {
      files.write(kBestPlayerFile, " 3E+07 \r\nVilho\r\n");  // too short to read
    }
    RecordRead standing;
    standing.record = before;
    GameState state = startupState();
    // The state starts with the game's own record. If a new record was not written,
    // holdStandingRecord must leave it there, even with a readable file holding 30000000.
    holdRecord(state, game);
    holdStandingRecord(state, files.path(), standing, c.newRecord, c.written);
    EXPECT_EQ(heldRecord(state), c.held) << c.name;
  }
}

}  // namespace
}  // namespace tv
