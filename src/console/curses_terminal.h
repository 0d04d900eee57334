#pragma once
// The real terminal, through ncursesw: the console's picture drawn as CP437 glyphs in its 16
// colours on black, keys read without spinning, and the terminal left as it was found on
// every way out.

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "console/terminal.h"
#include "console/utf8_keys.h"

namespace tv {

class CursesTerminal : public Terminal {
 public:
  // The smallest window the game's picture is shown in; a smaller one shows a notice.
  static constexpr int kMinColumns = 80;
  static constexpr int kMinRows = 24;

  // Takes over the terminal (alternate screen, raw keys, hidden cursor). Throws
  // std::runtime_error when the terminal cannot be used. One at a time.
  CursesTerminal();
  // Gives the terminal back as it was found.
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void show(const ScreenBuffer& screen, const CursorView& cursor) override;
  // Throws ProgramEnded once SIGTERM, SIGHUP, SIGINT or SIGQUIT has arrived or the terminal
  // has gone away, so that the game unwinds to main and the terminal is restored.
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override;
  void sleep(std::chrono::microseconds duration) override;

  // The signal that ended the game, 0 if none. Once the terminal is restored, main raises
  // it again so that whoever started the game sees how it ended.
  static int endSignal();

 private:
  struct CellStyle {
    unsigned long attributes = 0;
    short pair = 0;
  };

  void setUpStyles();
  bool setUpColours();
  void setUpMonochrome();
  void setUpGlyphs();
  void redraw();
  void forgetDrawn();
  void invalidateDrawn();
  int viewTop() const;
  int pictureRow(int windowRow) const;
  Cell visibleCell(int row, int column) const;
  bool rowUnchanged(int row) const;
  void drawChangedCells();
  void drawRun(int row, int first, int end);
  void drawTooSmallNotice();
  void placeCursor();
  void setCursorVisible(bool visible);
  void followWindowSize();
  void waitForInput();
  static bool inputWithin(int milliseconds);
  void queueKey(KeyEvent key);
  void queueCharacters(const Utf8KeyDecoder::Decoded& decoded);
  std::optional<KeyEvent> takeQueuedKey();

  static constexpr Cell kBlank{' ', 7};

  ScreenBuffer picture_;
  std::array<Cell, kColumns * kMaxRows> drawn_{};  // what the window's rows show now
  bool drawnValid_ = false;
  bool noticeShown_ = false;
  int viewTop_ = 1;  // the picture's row at the window's top
  CursorView cursor_;
  bool hasPicture_ = false;
  int cursorVisibility_ = -1;  // what curs_set was last given
  std::array<CellStyle, 16> styles_{};
  std::array<char32_t, 256> glyphs_{};
  std::vector<std::pair<int, KeyEvent>> namedKeys_;
  Utf8KeyDecoder utf8_;
  std::deque<KeyEvent>
      queued_;  // decoded keys not yet handed to the game  // curses code -> key, found at start-up
};

}  // namespace tv
