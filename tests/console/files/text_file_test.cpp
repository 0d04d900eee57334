/*
 * Checks the text file reader, writer and transaction on bytes in memory and on files in a
 * temporary directory. A reader hands out numbers and texts in file order and keeps its error once
 * it has one, so a single check after a run of reads covers the run. Written lines reach the
 * target only through a commit, and a transaction's writers commit before the transaction does.
 * The last tests run writeNew over and over, stopping it one step later each time through a fault
 * hook, and compare the directory with the old and new contents.
 */
#include "console/files/text_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cfloat>
#include <set>
#include <string>
#include <vector>

#include "console/files/game_files.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace tv {
namespace {

using testing::stopAt;
using testing::TempDir;

// ---- Reading ----------------------------------------------------------------------------

TEST(TextFileReader, ReadsTheSaveLineOfNumbersAndTheTextAfterThem) {
  // A number ends at the first space, so the three numbers leave the name for readText, which runs
  // on to the line end and keeps the space inside it.
  auto in = TextFileReader::fromBytes(" 500000  1000000 -1 Aapo Kivirant\r\n");
  EXPECT_EQ(in.readNumber(), 500000.0f);
  EXPECT_EQ(in.readNumber(), 1000000.0f);
  EXPECT_EQ(in.readNumber(), -1.0f);
  EXPECT_EQ(in.readText(), "Aapo Kivirant");
  EXPECT_FALSE(in.error());
}

// One readText call is made per listed text, so a case does not show that the input is used up
// afterwards.
struct TextCase {
  const char* bytes;
  std::vector<std::string> texts;
};

class ReadsTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadsTexts, ItemByItem) {
  auto in = TextFileReader::fromBytes(GetParam().bytes);
  for (const std::string& expected : GetParam().texts) EXPECT_EQ(in.readText(), expected);
  EXPECT_FALSE(in.error());
}

// In the fourth case the spaces after the closing quote and the comma count as one separator;
// taken apart, they would put an empty text before "after".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsTexts,
    ::testing::Values(
        TextCase{"\r\n", {""}},                               // a line end alone: one empty text
        TextCase{" Aapo Kivirant  \r\n", {"Aapo Kivirant"}},  // outer spaces go, the inner stays
        TextCase{"\"Koti, kirja\"\r\nnext\r\n", {"Koti, kirja", "next"}},
        TextCase{"  \"quoted\"   ,after\r\n", {"quoted", "after"}},
        TextCase{"a,b\r\n", {"a", "b"}},  // unquoted: the comma ends it
        TextCase{"first\nsecond\r\nthird\n", {"first", "second", "third"}},  // LF alone ends
        TextCase{"\x8E\x84ij\x94\r\n", {"\x8E\x84ij\x94"}},  // CP437 bytes as they are
        TextCase{"no line end", {"no line end"}}));

struct NumberCase {
  const char* item;
  float value;
};

class ReadsNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadsNumbers, AsTheNearestSingle) {
  // The line end makes even an empty item readable: "" becomes a bare line end and reads as 0
  // without an error, while no bytes at all would be PastEnd.
  auto in = TextFileReader::fromBytes(std::string(GetParam().item) + "\r\n");
  // Compared exactly, not within a tolerance: 16777217 is 2^24 + 1, which a float cannot hold, and
  // must become 16777216.
  EXPECT_EQ(in.readNumber(), GetParam().value);
  EXPECT_FALSE(in.error());
}

// An exponent letter counts only with digits behind it, so "1E" is 1 and "2.5E+x" is 2.5. The
// twelve-digit exponent is too large for a 32-bit int and must still end at -FLT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsNumbers,
    ::testing::Values(NumberCase{" 17.5 ", 17.5f}, NumberCase{" .1 ", 0.1f},
                      NumberCase{" 1.234568E+07 ", 12345680.0f}, NumberCase{" 1.5D-07 ", 1.5e-7f},
                      NumberCase{" 16777217 ", 16777216.0f},
                      // not numbers: the longest leading number, or 0
                      NumberCase{"abc", 0.0f}, NumberCase{"12abc", 12.0f}, NumberCase{"-", 0.0f},
                      NumberCase{"1E", 1.0f}, NumberCase{"2.5E+x", 2.5f}, NumberCase{"\"7\"", 0.0f},
                      // beyond the single range: held, or zero
                      NumberCase{"1E+99", FLT_MAX}, NumberCase{"-1E+999999999999", -FLT_MAX},
                      NumberCase{"1E-99", 0.0f}, NumberCase{"", 0.0f}));

TEST(TextFileReader, ANumberEndsAtASpaceACommaOrALineFeed) {
  auto in = TextFileReader::fromBytes("1,2 3\n4");
  for (const float expected : {1.0f, 2.0f, 3.0f, 4.0f}) EXPECT_EQ(in.readNumber(), expected);
  EXPECT_FALSE(in.error());
}

TEST(TextFileReader, AnItemPastTheEndIsAnErrorThatSticks) {
  // Reading the 1 is no error although only a line end and two spaces follow; the next read finds
  // no item in them and fails.
  auto in = TextFileReader::fromBytes(" 1   \r\n  ");
  EXPECT_EQ(in.readNumber(), 1.0f);
  EXPECT_FALSE(in.error());
  EXPECT_EQ(in.readText(), "");
  EXPECT_EQ(in.error(), FileError::PastEnd);
  auto empty = TextFileReader::fromBytes("");
  empty.readNumber();
  EXPECT_EQ(empty.error(), FileError::PastEnd);
  EXPECT_EQ(empty.readText(), "");
}

TEST(TextFileReader, AMissingFileOrADirectoryIsAnError) {
  TempDir dir;
  TextFileReader missing(dir.path(), "save001.sav");
  EXPECT_EQ(missing.error(), FileError::NotFound);
  // A read after a failed open gives 0 and must not turn NotFound into PastEnd, or the caller
  // would lose the real reason.
  EXPECT_EQ(missing.readNumber(), 0.0f);
  EXPECT_EQ(missing.error(), FileError::NotFound);

  std::filesystem::create_directory(dir.path() / "save002.sav");
  TextFileReader directory(dir.path(), "save002.sav");
  // The error is checked after a read because POSIX lets a directory be opened for reading and
  // fails only when it is read.
  directory.readNumber();
  EXPECT_EQ(directory.error(), FileError::AccessError);
}

TEST(TextFileReader, ReadsAFileLongerThanOneChunk) {
  TempDir dir;
  std::string bytes;
  // Four bytes around each number and 2890 digits make 6890 bytes, so numbers and line ends can
  // fall across the edge between two chunks.
  for (int i = 0; i < 1000; ++i) bytes += " " + std::to_string(i) + " \r\n";
  dir.write("many.txt", bytes);
  TextFileReader in(dir.path(), "many.txt");
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(in.readNumber(), static_cast<float>(i));
  EXPECT_FALSE(in.error());
  in.readNumber();
  EXPECT_EQ(in.error(), FileError::PastEnd);
}

// ---- Writing ----------------------------------------------------------------------------

TEST(TextFileWriter, WritesNumbersInTheNumberFormatAndTextsAsTheirBytes) {
  TempDir dir;
  TextFileWriter out(dir.path(), "file.txt");
  // A number takes a leading space or its minus sign, and one space after it, hence the two spaces
  // between -1 and 1900. The text keeps its trailing spaces; the one with a comma is quoted so
  // that it reads back as one item.
  out.writeLine({-1.0f, 1900.0f, 1.0e7f, "Aapo Kivirant  "});
  out.writeLine({"Koti, kirja"});
  out.writeLine({"\x8E\x84"});
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(dir.read("file.txt"),
            "-1  1900  1E+07 Aapo Kivirant  \r\n\"Koti, kirja\"\r\n\x8E\x84\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"file.txt"});
}

TEST(TextFileWriter, WhatItWritesReadsBackAsTheFormatShowedIt) {
  TempDir dir;
  TextFileWriter out(dir.path(), "file.txt");
  out.writeLine({1234567.8f, -0.000123456789f, 3.0e38f, "a, b", "Aapo Kivirant  "});
  ASSERT_FALSE(out.commit());
  TextFileReader in(dir.path(), "file.txt");
  // Seven digits are written, so 1234567.8 comes back as 1234568: the round trip keeps what the
  // format showed, not the original float.
  EXPECT_EQ(in.readNumber(), 1234568.0f);
  EXPECT_EQ(in.readNumber(), -0.0001234568f);
  EXPECT_EQ(in.readNumber(), 3.0e38f);
  EXPECT_EQ(in.readText(), "a, b");
  // The two trailing spaces are in the file, but the reader trims unquoted text.
  EXPECT_EQ(in.readText(), "Aapo Kivirant");
  EXPECT_FALSE(in.error());
}

TEST(TextFileWriter, AnEmptyFileIsEmpty) {
  TempDir dir;
  dir.write("file.txt", "old\r\n");
  TextFileWriter out(dir.path(), "file.txt");
  // A commit without any line still replaces the old content, here with nothing.
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(dir.read("file.txt"), "");
}

TEST(TextFileWriter, ADirectoryInTheTargetsPlaceFailsAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "save001.sav");
  TextFileWriter out(dir.path(), "save001.sav");
  out.writeLine({1.0f});
  EXPECT_EQ(out.commit(), FileError::AccessError);
  EXPECT_EQ(dir.names(), std::set<std::string>{"save001.sav"});
}

TEST(TextFileWriter, AWriterDroppedWithoutACommitLeavesTheTargetAsItWas) {
  TempDir dir;
  dir.write("file.txt", "old\r\n");
  {
    // The inner scope destroys the writer before the directory is looked at, so its clean-up is
    // part of what is checked.
    TextFileWriter out(dir.path(), "file.txt");
    out.writeLine({"new"});
  }
  EXPECT_EQ(dir.read("file.txt"), "old\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"file.txt"});
}

// Filled by the observer lambda, which captures nothing and so needs a variable outside the test.
// It outlives the test, which therefore clears it first.
std::vector<std::filesystem::path> gCommitsSeen;

TEST(FileTransaction, TellsItsObserverOfEachCommitThatPutFilesInPlace) {
  TempDir dir;
  gCommitsSeen.clear();
  GameFiles files(dir.path());
  files.observeCommits(
      [](const std::filesystem::path& directory) { gCommitsSeen.push_back(directory); });
  {
    FileTransaction transaction = files.savesTransaction();
    TextFileWriter out = transaction.writer("file.txt");
    out.writeLine({"new"});
    EXPECT_FALSE(out.commit());
    EXPECT_FALSE(transaction.commit());
  }
  std::filesystem::create_directory(dir.path() / "save001.sav");
  {
    FileTransaction transaction = files.savesTransaction();
    TextFileWriter refused = transaction.writer("save001.sav");
    refused.writeLine({1.0f});
    EXPECT_TRUE(refused.commit());  // and the transaction is dropped, as the game drops it
  }
  // One entry for two commit calls: the writer's own commit is not reported, the transaction's is,
  // and the refused transaction adds nothing.
  EXPECT_EQ(gCommitsSeen, std::vector<std::filesystem::path>{dir.path()});
}

TEST(FileError, TheSystemsReasonsInTheRuntimesWords) {
  EXPECT_EQ(fileErrorMessage(fileErrorFromErrno(ENOENT)), "File not found");
  EXPECT_EQ(fileErrorMessage(fileErrorFromErrno(EACCES)), "Permission denied");
  EXPECT_EQ(fileErrorMessage(fileErrorFromErrno(EROFS)), "Permission denied");
  EXPECT_EQ(fileErrorMessage(fileErrorFromErrno(ENOSPC)), "Disk full");
#ifdef EDQUOT
  EXPECT_EQ(fileErrorMessage(fileErrorFromErrno(EDQUOT)), "Disk full");
#endif
  EXPECT_EQ(fileErrorMessage(fileErrorFromErrno(EISDIR)), "Path/File access error");
  EXPECT_EQ(fileErrorMessage(FileError::PastEnd), "Input past end of file");
}

// ---- Stopped at every step --------------------------------------------------------------

constexpr const char* kOld = " 1  2 old\r\n";
// Must match what writeNew writes, byte for byte. Its first number differs from that of kOld, so
// reading one number tells the two apart.
constexpr const char* kNew = " 3  4 new\r\nsecond\r\n";

// Writes save001.sav in nine steps the hook can stop: one open, four items, two line ends, one
// flush and one rename. A changed line here changes that count, which the kill test has as a fixed
// number. Without a hook the write runs through.
std::optional<FileError> writeNew(const std::filesystem::path& dir, WriteFault fault = {}) {
  const GameFiles files(dir, dir, {.fault = std::move(fault)});
  FileTransaction transaction = files.savesTransaction();
  TextFileWriter out = transaction.writer("save001.sav");
  out.writeLine({3.0f, 4.0f, "new"});
  out.writeLine({"second"});
  if (const auto error = out.commit()) return error;
  return transaction.commit();
}

TEST(TextFileWriter, AFailureAtEveryStepLeavesTheOldFileWholeAndNoTemporaryFile) {
  std::set<WriteStep> stoppedAt;
  // No upper bound is needed: a write stopped at step n has passed n + 1 steps to the hook. At n =
  // 9 only nine are recorded, so the write ran to its end and the loop breaks.
  for (int n = 0;; ++n) {
    TempDir dir;
    dir.write("save001.sav", kOld);
    std::vector<WriteStep> passed;
    const auto error = writeNew(dir.path(), stopAt(n, passed, FileError::DiskFull));
    if (static_cast<int>(passed.size()) <= n) {
      EXPECT_FALSE(error);  // every step passed: the write is done
      EXPECT_EQ(dir.read("save001.sav"), kNew);
      break;
    }
    stoppedAt.insert(passed.back());
    EXPECT_EQ(error, FileError::DiskFull) << "step " << n;
    EXPECT_EQ(dir.read("save001.sav"), kOld) << "step " << n;
    EXPECT_EQ(dir.names(), std::set<std::string>{"save001.sav"}) << "step " << n;
  }
  // The set folds the repeated items and line ends together, so nine steps give five kinds. A
  // smaller count means a kind of step was never stopped.
  EXPECT_EQ(stoppedAt.size(), 5u);  // open, items, line ends, flush, rename
}

#ifndef _WIN32  // POSIX-only: the kill is a forked child's end (no fork on Windows)
TEST(TextFileWriter, AKillAtEveryStepLeavesTheOldFileWholeAndTheNextWriteReplacesTheRest) {
  // The count is fixed because the child fills its own copy of the passed steps, which the parent
  // cannot see.
  for (int n = 0; n < 9; ++n) {  // the nine steps of writeNew
    TempDir dir;
    dir.write("save001.sav", kOld);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<WriteStep> passed;
      writeNew(dir.path(), stopAt(n, passed, std::nullopt));
      // _exit skips destructors, so the child does not delete the directory the parent is about to
      // check, and it does not go on to run the remaining tests.
      _exit(1);  // not stopped: the step count above is wrong
    }
    int status = 0;
    waitpid(child, &status, 0);
    // With no error to return, stopAt ends the child with status 0. Status 1 means step n was
    // never reached, and a death by signal fails too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << n;

    EXPECT_EQ(dir.read("save001.sav"), kOld) << "step " << n;
    TextFileReader in(dir.path(), "save001.sav");  // the stale temporary file is not read
    EXPECT_EQ(in.readNumber(), 1.0f);

    // This write runs with the killed one's leftovers still there; it must succeed and leave the
    // save as the only name.
    EXPECT_FALSE(writeNew(dir.path()));
    EXPECT_EQ(dir.read("save001.sav"), kNew) << "step " << n;
    EXPECT_EQ(dir.names(), std::set<std::string>{"save001.sav"}) << "step " << n;
  }
}
#endif

}  // namespace
}  // namespace tv
