#pragma once
// The console every screen is written against: an 80-column screen of 25 or 50 rows held
// as a buffer of CP437 cells, a cursor, a current colour, keys and typed lines. It hands
// the finished picture to its Terminal only when the game waits for the player.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/colour.h"
#include "console/keys.h"
#include "console/terminal.h"

namespace tv {

enum class LineEnd { No, Yes };
enum class InputForm { Plain, Question };  // Question adds "? " after the prompt

class Console {
 public:
  // One step of a pacing delay (the new-book form's slowdown).
  static constexpr std::chrono::microseconds kDelayStep{1000};

  explicit Console(Terminal& terminal);

  void setLineMode(LineMode mode);
  LineMode lineMode() const { return screen_.rows == 50 ? LineMode::Rows50 : LineMode::Rows25; }
  void clearScreen();
  void setColour(Colour colour);
  Colour colour() const { return colour_; }
  void locate(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }  // 81 right after a text that filled its row

  // Both take CP437 text. An item that does not fit on the rest of the row starts on the
  // next row (unless the cursor is in column 1); text past column 80 continues on the next
  // row; a line end on the last row scrolls.
  void printText(std::string_view text, LineEnd end = LineEnd::No);
  void printNumber(float value, LineEnd end = LineEnd::No);
  void printNumber(double value, LineEnd end = LineEnd::No);

  // The waiting key ("" when none, NUL + letter for an extended key). Does not spin: once an
  // empty poll has left the screen as the previous one did, the next poll waits for a key.
  std::string pollKey();
  // Waits for a key and returns its first character, without echo.
  char waitKey();
  // Shows the screen and drops the keys typed so far: the next wait reads a key pressed
  // from now on.
  void discardTypeahead();
  // Shows the screen as it stands, for a last picture that no wait will show: a terminal
  // without an alternate screen keeps it after the game.
  void showNow() { present(); }

  // A typed line (at most 255 characters, Backspace, Enter), parsed as a text or a number;
  // a refused answer says "Redo from start" and asks again.
  std::string inputText(std::string_view prompt, InputForm form);
  float inputNumber(std::string_view prompt, InputForm form);

  // A pacing pause of the given number of delay steps; reads no keys.
  void delaySteps(int steps);

  [[noreturn]] void endProgram();

  const ScreenBuffer& screen() const { return screen_; }

 private:
  std::uint8_t cellColour() const { return static_cast<std::uint8_t>(colour_); }
  template <typename Parse>
  auto readAnswer(std::string_view prompt, InputForm form, Parse parse);
  std::string editLine();
  void eraseLastTyped();
  [[noreturn]] void breakProgram();
  void printItem(std::string_view item, LineEnd end);
  void putChar(char ch);
  void newLine();
  void scrollUp();
  void present(bool cursorVisible = false);
  KeyEvent readKey(bool wait);

  Terminal& terminal_;
  ScreenBuffer screen_;
  int row_ = 1;
  int column_ = 1;
  Colour colour_ = Colour::LightGrey;
  ScreenBuffer shown_;
  CursorView shownCursor_;
  bool shownOnce_ = false;
  std::optional<ScreenBuffer> idleScreen_;  // the screen as the last empty poll left it
};

}  // namespace tv
