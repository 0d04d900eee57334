#pragma once
// What the save, load and quick-load screens draw alike: the list of the two slots and the
// reason a save or a load failed.

#include "console/console.h"
#include "console/files/text_file.h"
#include "game/game_state.h"

namespace tv {

// "1.) " and the first slot's title on `row`, "2.) " and the second's on the row below it.
void drawSlotList(Console& console, const GameState& state, int row);

// The error's message where the cursor stands after the answer (column 1 of the row below
// the prompt), in the current colour; then one key, pressed after the message appeared.
void showFileError(Console& console, FileError error);

}  // namespace tv
