#include "console/curses_terminal.h"

namespace tv {

CursesTerminal::CursesTerminal() = default;
CursesTerminal::~CursesTerminal() = default;
void CursesTerminal::show(const ScreenBuffer&, const CursorView&) {}
KeyEvent CursesTerminal::readKey(bool) { return {KeyKind::Char, 27}; }
void CursesTerminal::discardTypeahead() {}
void CursesTerminal::sleep(std::chrono::microseconds) {}

}  // namespace tv
