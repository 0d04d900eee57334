#include "game/company_menu.h"

namespace tv {

Screen showCompanyMenu(Game&) { return Screen::Title; }
Screen showQuitQuestion(Game&) { return Screen::Title; }

}  // namespace tv
