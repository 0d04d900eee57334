/*
 * Writes and reads the best player's record in a temporary directory and checks both the raw bytes
 * and the parsed result. A record goes out through writeBestPlayerRecord and comes back through
 * readBestPlayerRecord, whose status tells a good file from a missing or a short one. The tests
 * also pin when a write gives way to a record already on disk, and that failures are reported.
 */
#include "career/best_player_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "console/text/cp437.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

// GoogleTest builds a new fixture for each test, so no record file carries over from one test to
// the next. The helpers can be const because they change the directory on disk, not the fixture.
class RecordFile : public ::testing::Test {
 protected:
  std::string fileBytes() const { return directory.read(kBestPlayerFile); }
  void writeFileBytes(std::string_view bytes) const { directory.write(kBestPlayerFile, bytes); }
  std::optional<FileError> write(const BestPlayerRecord& record) const {
    return writeBestPlayerRecord(record, directory.path());
  }
  RecordRead read() const { return readBestPlayerRecord(directory.path()); }

  testing::TempDir directory;
};

BestPlayerRecord aRecord() {
  // Designated initialisers must follow the order in which the struct declares its members. The
  // lines of the file come in this same order.
  return BestPlayerRecord{
      .money = 25000000,
      .playerName = "Aapo",
      .companyName = std::string("Jännityskirjat"_cp),
      .publisherName = "Kalle Kustantaja",
      .companyAbbrev = "JK",
      .companyCity = std::string("Hämeenlinna"_cp),
  };
}

TEST_F(RecordFile, IsSixLinesThatReadBackAsTheRecord) {
  ASSERT_EQ(write(aRecord()), std::nullopt);
  // The expected text is converted because the file holds CP437 bytes, where each ä is a single
  // byte. The number carries a space on both sides, and each line ends in CR LF.
  EXPECT_EQ(fileBytes(), cp437FromUtf8(" 2.5E+07 \r\nAapo\r\nJännityskirjat\r\n"
                                       "Kalle Kustantaja\r\nJK\r\nHämeenlinna\r\n"));
  const RecordRead result = read();
  EXPECT_EQ(result.status, RecordRead::Status::Read);
  EXPECT_EQ(result.record, aRecord());
}

TEST_F(RecordFile, KeepsWhatTheNumberFormatShows) {
  BestPlayerRecord record = aRecord();
  record.money = 25123456;
  write(record);
  // The file keeps seven significant digits: 25123456 is written as 2.512346E+07, which reads back
  // as 25123460.
  EXPECT_EQ(read().record.money, 25123460);
}

TEST_F(RecordFile, ReadsTextsWithoutTheirOuterSpaces) {
  writeFileBytes(" 1000 \r\n  Aapo  \r\nA\r\nB\r\nC\r\n D \r\n");
  const RecordRead result = read();
  ASSERT_EQ(result.status, RecordRead::Status::Read);
  EXPECT_EQ(result.record.money, 1000);
  EXPECT_EQ(result.record.playerName, "Aapo");
  EXPECT_EQ(result.record.companyCity, "D");
}

TEST_F(RecordFile, ANameHoldingACommaReadsBackWhole) {
  BestPlayerRecord record = aRecord();
  record.companyName = "Virta, Vuori ja Kumpp.";
  record.playerName = "Aapo, Kalle";
  ASSERT_EQ(write(record), std::nullopt);
  // The writer puts quotes around a text that holds a comma; the reader takes them off again, so
  // the record compares equal.
  EXPECT_NE(fileBytes().find("\"Virta, Vuori ja Kumpp.\"\r\n"), std::string::npos);
  EXPECT_EQ(read().record, record);
}

TEST_F(RecordFile, AMissingFileIsTheDefaultRecord) {
  const RecordRead result = read();
  EXPECT_EQ(result.status, RecordRead::Status::Missing);
  EXPECT_EQ(result.record, defaultBestPlayerRecord());
  EXPECT_EQ(result.record.money, 0);
  EXPECT_FALSE(result.record.playerName.empty());
  // Reading a missing file must not create one.
  EXPECT_EQ(directory.names(), std::set<std::string>{});
}

TEST_F(RecordFile, AShortOrEmptyFileCannotBeRead) {
  // These hold no lines, three lines and five lines. Six are needed, so even a file one line short
  // is refused as a whole.
  for (const char* bytes : {"", " 5000 \r\nAapo\r\nJK\r\n", " 5000 \r\nA\r\nB\r\nC\r\nD\r\n"}) {
    writeFileBytes(bytes);
    const RecordRead result = read();
    EXPECT_EQ(result.status, RecordRead::Status::Unreadable) << bytes;
    EXPECT_EQ(result.error, FileError::PastEnd) << bytes;
    EXPECT_EQ(fileErrorMessage(result.error), "Input past end of file");
    EXPECT_EQ(fileBytes(), bytes);
  }
}

// Another copy of the game completed a better game while this one's player typed a name:
// its record stands. Equal money still takes it, as at the completion.
TEST_F(RecordFile, AWriteLeavesABetterRecordWrittenMeanwhileInPlace) {
  BestPlayerRecord better = aRecord();
  better.money = 30000000;
  better.playerName = "Toinen";
  ASSERT_EQ(write(better), std::nullopt);
  const std::string betterBytes = fileBytes();
  // A write that gives way also returns nullopt, so the return value alone does not tell a caller
  // whose record is now in the file.
  EXPECT_EQ(write(aRecord()), std::nullopt) << "nothing failed: the better record stands";
  EXPECT_EQ(fileBytes(), betterBytes);
  BestPlayerRecord equal = aRecord();
  equal.money = 30000000;
  ASSERT_EQ(write(equal), std::nullopt);
  EXPECT_EQ(read().record, equal);
  // The 9E+07 is more than the 25000000 written next, but the file has two lines instead of six,
  // so its money does not count.
  writeFileBytes(" 9E+07 \r\nVajaa\r\n");  // a record that cannot be read is no better
  ASSERT_EQ(write(aRecord()), std::nullopt);
  EXPECT_EQ(read().record, aRecord());
}

TEST_F(RecordFile, AFailedWriteSaysWhy) {
  EXPECT_NE(writeBestPlayerRecord(aRecord(), directory.path() / "no-such-directory"), std::nullopt);
  std::filesystem::create_directory(directory.path() / kBestPlayerFile);  // in the rename's way
  EXPECT_NE(write(aRecord()), std::nullopt);
  // The failed write must leave what stood under the file's name as it was.
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / kBestPlayerFile));
}

}  // namespace
}  // namespace tv
