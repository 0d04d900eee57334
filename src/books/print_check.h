#pragma once
// Whether a confirmed book may go to print: it needs a title, and the money shown on the
// form must cover the money the form shows it needs.

#include "game/game_state.h"

namespace tv {

// Both refusals can hold for the same book; each is told to the player.
struct PrintCheck {
  bool noTitle = false;
  bool tooLittleMoney = false;
  bool passes() const { return !noTitle && !tooLittleMoney; }
};

// Compares the stored single values of the last cost step, so a book that costs exactly the
// money held is printed.
PrintCheck checkPrinting(const GameState& state);

}  // namespace tv
