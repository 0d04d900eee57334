#pragma once
// The Windows console as the game's terminal: the picture drawn with the console's own cells
// (WriteConsoleOutputW of the rows that changed) in a screen buffer of the game's own, sized
// to the picture's 25 or 50 rows; the cursor hidden at the focus, or shown while a line is
// typed; keys from the console's key records (console_keys.h), waited for on the input and
// a wake-up event with no timer; pacing pauses on a high-resolution timer. Not VT sequences:
// every console has the cell calls, and not every console reads the sequences. The console's
// modes and its screen buffer are given back on every way out.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "console/terminal/console_cells.h"
#include "console/terminal/terminal_policy.h"

namespace tv {

class ConsoleTerminal : public Terminal {
 public:
  // Takes over the console (a screen buffer of its own, keys as records, a hidden cursor);
  // `tooSmallNotice` (CP437) is shown while the window is smaller than 80 x 24. Throws
  // std::runtime_error when there is no console to use. One at a time. With
  // `cursorVisible`, the cursor stays visible at the focus at every wait.
  explicit ConsoleTerminal(std::string tooSmallNotice, bool cursorVisible = false);
  // Gives the console back as it was found.
  ~ConsoleTerminal() override;
  ConsoleTerminal(const ConsoleTerminal&) = delete;
  ConsoleTerminal& operator=(const ConsoleTerminal&) = delete;

  // Held while keys are already waiting, and drawn when the game waits, as the policy does.
  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override;
  // Throws TerminalHungUp once the console is closing (or the session ending).
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override;
  // Draws the held picture, then pauses; a closing console cuts it short.
  void sleep(std::chrono::microseconds duration) override;

  // A close, logoff or shutdown came: the game is to be kept and to end.
  static bool ending();

 private:
  struct WindowState {
    int bufferRows = 0;
    int bufferColumns = 0;
    int windowRows = 0;
    int windowColumns = 0;
    friend bool operator==(const WindowState&, const WindowState&) = default;
  };

  void take();
  void giveBack();
  WindowState windowState() const;
  bool windowTooSmall() const;
  void fitBufferTo(int pictureRows);
  void startAfresh();
  void followWindowSize();
  void drawHeldPicture();
  void drawPicture(const ScreenBuffer& screen, const CursorView& cursor);
  void writeRows(const std::vector<RowRun>& runs);
  void placeCursor(const CursorView& cursor);
  void setCursorVisible(bool visible);

  bool keysWaiting();
  bool recordsWaiting();
  void readWaitingRecords();
  void takeBreaks();
  std::optional<KeyEvent> takeKey();
  bool waitForRecords(bool forever);
  bool armTimer(std::chrono::nanoseconds left);

  std::string tooSmallNotice_;
  bool cursorAlwaysVisible_ = false;

  void* input_ = nullptr;
  void* oldOutput_ = nullptr;  // the buffer that was active, made active again at the end
  void* output_ = nullptr;     // the game's own screen buffer
  void* timer_ = nullptr;
  std::uint32_t oldInputMode_ = 0;
  bool taken_ = false;

  ConsoleFrame frame_;
  HeldPicture held_;
  bool drawnOnce_ = false;  // held_ still holds the last picture drawn once released
  int fittedRows_ = 0;      // the picture's rows the buffer was last sized for
  WindowState window_;
  bool sizeEventRead_ = false;  // a record of a change of the buffer's size came with keys
  int cursorVisibility_ = -1;
  std::deque<KeyEvent> keys_;
  std::vector<KeyEvent> recordKeys_;  // reused for each read's keys
};

}  // namespace tv
