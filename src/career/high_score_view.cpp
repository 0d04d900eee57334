#include "career/high_score_view.h"

#include "career/best_player_record.h"
#include "career/best_player_table.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

constexpr int kTableRow = 1;

}  // namespace

Screen showHighScoreView(Game& game) {
  Console& console = game.console;
  const RecordRead read = readBestPlayerRecord(game.files);
  if (read.status == RecordRead::Status::Unreadable) {
    // On the row below the table's place; the file stays as it is, for its owner to mend.
    showRefusal(console, kTableRow + 1, 1, fileErrorMessage(read.error));
    return Screen::Title;
  }
  holdRecord(game.state, read.record);
  showBestPlayerTable(console, game.state, kTableRow);
  while (console.waitKey() != keys::byte::kEsc) {
  }
  return Screen::Title;
}

}  // namespace tv
