#pragma once
// The terminal's description read from terminfo (setupterm and its tiget* queries only).

#include "console/terminal/terminal_description.h"

namespace tv {

// The description of the terminal type `type` (nullptr: $TERM), with colours unless
// `colours` is false or the terminal has none. Glyphs are drawn in the current locale's
// encoding, '?' for one it cannot draw in one cell. Throws std::runtime_error for a type
// terminfo does not know and for one that cannot place the cursor.
TerminalDescription terminfoDescription(const char* type, bool colours);

}  // namespace tv
