/*
 * Reads the console's buffer back as text and drives screens until they return or the scripted
 * keys run out, which arrives as ScriptEnded and becomes an empty optional.
 */
#include "support/screen_test.h"

#include "console/text/cp437.h"

namespace tv::testing {

std::string cellsText(const Console& console, int row, int column, int length) {
  std::string cp437;
  // Columns count from 1, and a length running past the right edge is cut there.
  for (int c = column; c < column + length && c <= kColumns; ++c) {
    cp437 += static_cast<char>(console.screen().at(row, c).ch);
  }
  return utf8FromCp437(cp437);
}

std::string rowText(const Console& console, int row) {
  std::string text = cellsText(console, row, 1, kColumns);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int colourAt(const Console& console, int row, int column) {
  return console.screen().at(row, column).colour;
}

std::optional<Screen> ScreenTest::showScreen(Screen screen) {
  last = screen;
  try {
    return show(screen, game);
  } catch (const ScriptEnded&) {
    return std::nullopt;
  }
}

std::optional<Screen> ScreenTest::runFrom(Screen first) {
  try {
    // `last` is set before the screen is shown, so when the keys run out it names the screen that
    // was waiting; Exit is never stored.
    for (Screen next = first; next != Screen::Exit; next = show(next, game)) last = next;
    return Screen::Exit;
  } catch (const ScriptEnded&) {
    return std::nullopt;
  }
}

}  // namespace tv::testing
