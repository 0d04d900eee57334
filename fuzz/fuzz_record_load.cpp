// Any bytes as the best-player record file: read as the high-score view and the completion
// read it, written back and read again, then shown from the title menu, and a completed game
// judged against it and its record written and read back. A record read has finite money; a
// record read, written and read again is the same record (its money within the format's
// seven digits, each text whole or without the spaces around it, exactly from the second
// write on), every field in its place; and a record written reads back as it was, or is
// refused as too large with the old file left as it was.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "career/best_player_record.h"
#include "support.h"

using namespace tv;

namespace {

std::string withoutSurroundingSpaces(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Nothing when the record would make a file larger than the reader takes (names near the
// limits, from a file edited by hand): it is refused, the file as it was.
std::optional<BestPlayerRecord> writtenAndRead(const BestPlayerRecord& record) {
  const std::string before = fuzz::readFile(std::string(kBestPlayerFile));
  const auto error = writeBestPlayerRecord(record, fuzz::filesDirectory());
  if (error == FileError::TooLarge) {
    fuzz::require(fuzz::readFile(std::string(kBestPlayerFile)) == before,
                  "a refused record leaves the file as it was");
    return std::nullopt;
  }
  fuzz::require(!error, "the record is written");
  const RecordRead read = readBestPlayerRecord(fuzz::filesDirectory());
  fuzz::require(read.status == RecordRead::Status::Read, "the record written reads");
  return read.record;
}

bool nearlySame(const BestPlayerRecord& before, const BestPlayerRecord& after) {
  const double allowed = std::max(std::fabs(double(before.money)) * 6e-7,
                                  double(std::numeric_limits<float>::denorm_min()));
  if (std::fabs(double(before.money) - double(after.money)) > allowed) return false;
  const auto texts = [](const BestPlayerRecord& r) {
    return std::array{r.playerName, r.companyName, r.publisherName, r.companyAbbrev, r.companyCity};
  };
  const auto first = texts(before);
  const auto second = texts(after);
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (second[i] != first[i] && second[i] != withoutSurroundingSpaces(first[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile(std::string(kBestPlayerFile), fuzz::bytesOf(data, size));
  const RecordRead read = readBestPlayerRecord(fuzz::filesDirectory());
  if (read.status == RecordRead::Status::Read) {
    fuzz::require(std::isfinite(read.record.money), "the record's money is finite");
    if (const std::optional<BestPlayerRecord> once = writtenAndRead(read.record)) {
      fuzz::require(nearlySame(read.record, *once), "a record read writes back as it was");
      fuzz::require(writtenAndRead(*once) == once, "a record written and read writes back exactly");
    }
    fuzz::writeFile(std::string(kBestPlayerFile), fuzz::bytesOf(data, size));
  }
  GameState state = startupState();
  fuzz::playScript(state, Screen::Title, "p{enter}x{esc}");  // the high-score view
  fuzz::requireFinite(state, "after the high-score view");

  // A game completed with this much money, against the record as the file holds it.
  state.debt = 0;
  state.money = 30000000;
  const std::string beforeCompletion = fuzz::readFile(std::string(kBestPlayerFile));
  fuzz::playScript(state, Screen::GameCompletion, "Voittaja{enter}x{esc}");
  fuzz::requireFinite(state, "after the completion");
  const RecordRead after = readBestPlayerRecord(fuzz::filesDirectory());
  fuzz::require(after.status == RecordRead::Status::Read,
                "the record file reads after a completion");
  // Names near the limits (the company's, taken from a file edited by hand) can make the new
  // record larger than a file may be: the game refuses it, and the old file stands.
  if (after.record != heldRecord(state) &&
      fuzz::readFile(std::string(kBestPlayerFile)) == beforeCompletion &&
      writeBestPlayerRecord(heldRecord(state), fuzz::filesDirectory()) == FileError::TooLarge) {
    return 0;
  }
  fuzz::require(after.record == heldRecord(state), "the record written reads back as it was");
  return 0;
}
