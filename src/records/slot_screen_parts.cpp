#include "records/slot_screen_parts.h"

#include "console/cp437.h"

namespace tv {

void drawSlotList(Console& console, const GameState& state, int row) {
  console.locate(row, 1);
  console.printText("1.) "_cp);
  console.printText(state.slotName1, LineEnd::Yes);
  console.locate(row + 1, 1);
  console.printText("2.) "_cp);
  console.printText(state.slotName2, LineEnd::Yes);
}

void showFileError(Console& console, FileError error) {
  console.locate(console.row(), 1);
  console.printText(fileErrorMessage(error), LineEnd::Yes);
  console.discardTypeahead();
  console.waitKey();
}

}  // namespace tv
