#pragma once
// The game's own words for a window too small for its picture: each real terminal shows
// them in place of the picture until the window is large enough again.

#include <string_view>

#include "console/text/cp437.h"

namespace tv {

// The 80 x 24 is the smallest window a terminal shows the game in.
inline constexpr std::string_view kTooSmallNotice =
    "Ikkuna on liian pieni: tarvitaan vähintään 80 x 24 merkkiä."_cp;

}  // namespace tv
