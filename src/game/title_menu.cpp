#include "game/title_menu.h"

namespace tv {

Screen showTitleScreen(Game&) { return Screen::Exit; }

}  // namespace tv
