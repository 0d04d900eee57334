#include "app/flow.h"

#include "app/screen_table.h"

namespace tv {

Screen show(Screen screen, Game& game) {
  const ScreenEntry* entry = screenEntry(screen);
  return entry ? entry->show(game) : Screen::Exit;
}

void run(Game& game, Screen first) {
  for (Screen next = first; next != Screen::Exit; next = show(next, game)) {
  }
}

}  // namespace tv
