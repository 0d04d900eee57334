#include "records/slot_screen_parts.h"

#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

void drawSlotList(Console& console, const GameState& state, int row) {
  console.locate(row, 1);
  console.printText("1.) "_cp);
  console.printText(state.slotName1, LineEnd::Yes);
  console.locate(row + 1, 1);
  console.printText("2.) "_cp);
  console.printText(state.slotName2, LineEnd::Yes);
}

// Keys typed while the file was read or written are dropped before the message shows, so
// that a key pressed in the meantime does not take the message away unseen.
void showFileError(Console& console, FileError error) {
  console.discardTypeahead();
  showRefusal(console, console.row(), 1, fileErrorMessage(error));
}

}  // namespace tv
