#pragma once
// The real terminal: the console's picture drawn as CP437 glyphs in its 16 colours on black,
// keys read without spinning, and the terminal left as it was found on every way out.
// ncursesw reads the terminal's description, sets its modes and takes and gives back the
// screen; the pictures and the keys go straight through, only what changed.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/terminal.h"
#include "console/terminal/key_parser.h"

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
  // How a console colour is drawn: its colour (a terminal sequence, empty without colours)
  // and the attributes that stand in for it.
  struct Style {
    std::string colour;
    bool bold = false;
    bool standout = false;
    bool dim = false;
  };

  void setUpStyles();
  bool setUpColours();
  void setUpMonochrome();
  void setUpGlyphs();
  void setUpOutput();
  static std::string encodeInLocale(char32_t character);

  void redraw();
  void flush();
  void clearWindow();
  void forgetDrawn();
  void invalidateDrawn();
  int viewTop() const;
  void followCursor(int top);
  int pictureRow(int windowRow) const;
  Cell visibleCell(int row, int column) const;
  bool rowUnchanged(int row) const;
  void drawChangedCells();
  void drawCell(Cell cell);
  void drawTooSmallNotice();
  void placeCursor();
  void setCursorVisible(bool visible);
  void moveTo(int row, int column);
  std::string moveText(int row, int column) const;
  void advanceCursor();
  void setStyle(int colour);

  void followWindowSize();
  bool waitForInput(int timeout);
  void readInput();
  [[noreturn]] static void endAsHangUp();
  std::optional<KeyEvent> takeQueuedKey();

  static constexpr Cell kBlank{' ', 7};
  static constexpr Cell kUnknown{0, 0xFF};  // a cell whose look the terminal decided

  ScreenBuffer picture_;
  CursorView cursor_;
  bool hasPicture_ = false;
  std::array<Cell, kColumns * kMaxRows> drawn_{};  // what the window's rows show now
  bool drawnValid_ = false;
  bool noticeShown_ = false;
  int viewTop_ = 1;  // the picture's row at the window's top

  // The terminal as the last output left it.
  std::string out_;  // what the picture being drawn sends
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool cursorKnown_ = false;
  int pen_ = 7;
  bool penKnown_ = false;
  int cursorVisibility_ = -1;

  // The terminal's sequences.
  std::array<Style, 16> styles_{};
  std::string background_;  // black, empty without colours
  std::string resetAttributes_, bold_, standout_, dim_, hideCursor_, showCursor_;
  std::string cursorAddress_, cursorLeft_, clearScreen_, scrollRegion_, scrollUp_;
  bool backgroundErases_ = false;
  bool lastColumnSafe_ = false;
  std::array<std::string, 256> glyphs_{};  // each CP437 byte as the terminal's bytes

  std::optional<KeyParser> keys_;  // made once the terminal's description is read
  int escDelayMs_ = 10;
  std::vector<KeyEvent> parsed_;  // keys read but not yet handed to the game
  std::size_t nextParsed_ = 0;
};

}  // namespace tv
