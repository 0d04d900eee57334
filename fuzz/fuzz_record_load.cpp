// Any bytes as the best-player record file: read as the high-score view and the completion
// read it, then shown from the title menu, and a completed game judged against it and its
// record written and read back. A record read has finite money, and a record written reads
// back as it was.

#include <cmath>

#include "career/best_player_record.h"
#include "support.h"

using namespace tv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile(std::string(kBestPlayerFile), fuzz::bytesOf(data, size));
  const RecordRead read = readBestPlayerRecord(fuzz::filesDirectory());
  if (read.status == RecordRead::Status::Read) {
    fuzz::require(std::isfinite(read.record.money), "the record's money is finite");
  }
  GameState state = startupState();
  fuzz::playScript(state, Screen::Title, "p{enter}x{esc}");  // the high-score view
  fuzz::requireFinite(state, "after the high-score view");

  // A game completed with this much money, against the record as the file holds it.
  state.debt = 0;
  state.money = 30000000;
  fuzz::playScript(state, Screen::GameCompletion, "Voittaja{enter}x{esc}");
  fuzz::requireFinite(state, "after the completion");
  const RecordRead after = readBestPlayerRecord(fuzz::filesDirectory());
  fuzz::require(after.status == RecordRead::Status::Read,
                "the record file reads after a completion");
  fuzz::require(after.record == heldRecord(state), "the record written reads back as it was");
  return 0;
}
