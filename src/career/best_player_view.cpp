#include "career/best_player_view.h"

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
    // On the row below the table's place, read by a key pressed after it showed; the file
    // stays as it is, for its owner to mend.
    console.locate(kTableRow + 1, 1);
    console.printText(fileErrorMessage(read.error), LineEnd::Yes);
    console.setFocus(kTableRow + 1, 1, fileErrorMessage(read.error));
    console.discardTypeahead();
    console.waitKey();
    return Screen::Title;
  }
  holdRecord(game.state, read.record);
  showBestPlayerTable(console, game.state, kTableRow);
  console.setFocus(kTableRow, 1, console.rowsWords(kTableRow, kTableRow + 8));
  waitForEsc(console);
  return Screen::Title;
}

}  // namespace tv
