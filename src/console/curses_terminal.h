#pragma once
// The real terminal, through ncursesw.

#include "console/terminal.h"

namespace tv {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void show(const ScreenBuffer& screen, const CursorView& cursor) override;
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override;
  void sleep(std::chrono::microseconds duration) override;
};

}  // namespace tv
