/*
 * Keeps a grid of character cells with a cursor and a colour, and turns key presses into answers.
 * Printing changes only the grid; the terminal gets it when present() runs, which pollKey(),
 * waitKey() and the line editor do before they read a key. Beside the grid goes a focus, the place
 * and words to be read out, either named through setFocus() or worked out from the cells. For a
 * typed answer, readAnswer() prints the prompt, editLine() collects one line, and a line that does
 * not parse is asked for again.
 */
#include "console/console.h"

#include <algorithm>
#include <utility>

#include "console/text/answer_parse.h"
#include "console/text/number_format.h"

namespace tv {

namespace {
// Once a typed line is this long, further characters are dropped until some are erased.
constexpr std::size_t kMaxLineLength = 255;
constexpr auto kBreakPause = std::chrono::milliseconds(300);

// Words as a reader hears them: blanks (and a heading's '*' decoration) run together.
std::string spokenWords(std::string_view text, bool dropStars = false) {
  std::string words;
  // A run of blanks is only remembered, then written as one before the next visible character, so
  // blanks at either end vanish: "  a   b " becomes "a b".
  bool blank = false;
  for (const char ch : text) {
    if (dropStars && ch == '*') continue;
    if (ch == ' ' || ch == '\t' || ch == '\0') {
      blank = true;
      continue;
    }
    if (blank && !words.empty()) words += ' ';
    blank = false;
    words += ch;
  }
  return words;
}

std::string joined(std::string first, std::string_view second) {
  if (!first.empty() && !second.empty()) first += ' ';
  first += second;
  return first;
}

}  // namespace

Console::Console(Terminal& terminal) : terminal_(terminal) {}

void Console::setLineMode(LineMode mode) {
  screen_.rows = rowsOf(mode);
  // Going from 50 rows to 25 with the cursor on row 40 would leave it below the screen; it moves
  // to row 25.
  row_ = std::min(row_, screen_.rows);
}

void Console::clearScreen() {
  screen_.cells.fill(Cell{' ', cellColour()});
  row_ = 1;
  column_ = 1;
  focus_ = {};
  focusNamed_ = false;
  focusFresh_ = false;
  screenFresh_ = true;
  // Row and column 0 match no cursor position, so the first question on the new screen cannot
  // inherit the words of an old one.
  lastLine_ = Focus{0, 0, {}, {}, {}, false};
}

void Console::setFocus(int row, int column, std::string_view words) {
  focus_ = Focus{std::clamp(row, 1, screen_.rows),
                 std::clamp(column, 1, kColumns),
                 spokenWords(words),
                 {},
                 {},
                 false};
  focusNamed_ = true;
  // Stays set until the next present(), so a line read straight after this call takes these words
  // as its question.
  focusFresh_ = true;
}

std::string Console::rowWords(int row, int column) const {
  // lineQuestion() asks for the row above the cursor, which is row 0 when the cursor is on the top
  // row.
  if (row < 1 || row > screen_.rows) return {};
  std::string text;
  for (int c = std::clamp(column, 1, kColumns); c <= kColumns; ++c) {
    text += static_cast<char>(screen_.at(row, c).ch);
  }
  return spokenWords(text);
}

std::string Console::rowsWords(int first, int last) const {
  std::string words;
  for (int row = first; row <= last; ++row) words = joined(std::move(words), rowWords(row));
  return words;
}

// The first row that shows anything, without its decoration.
std::string Console::headingWords() const {
  // A row of nothing but stars and blanks comes out empty and is passed over.
  for (int row = 1; row <= screen_.rows; ++row) {
    std::string text;
    for (int c = 1; c <= kColumns; ++c) text += static_cast<char>(screen_.at(row, c).ch);
    std::string words = spokenWords(text, true);
    if (!words.empty()) return words;
  }
  return {};
}

// A screen that named no focus has it at the console's cursor; a new screen adds its
// heading, unless the focus already says it.
Focus Console::focusToShow() const {
  Focus shown = focus_;
  if (!focusNamed_) {
    shown.row = row_;
    shown.column = std::min(column_, kColumns);
  }
  shown.newScreen = screenFresh_;
  if (screenFresh_) {
    std::string heading = headingWords();
    // Only the start of the words is compared: with the heading "Menu", the words "Menu Open"
    // already say it and no heading is added.
    if (shown.words.compare(0, heading.size(), heading) != 0) shown.heading = std::move(heading);
  }
  return shown;
}

void Console::setColour(Colour colour) { colour_ = colour; }

void Console::locate(int row, int column) {
  row_ = std::clamp(row, 1, screen_.rows);
  column_ = std::clamp(column, 1, kColumns);
}

void Console::printText(std::string_view text, LineEnd end) { printItem(text, end); }

void Console::printNumber(float value, LineEnd end) { printItem(formatNumber(value) + ' ', end); }

void Console::printNumber(double value, LineEnd end) { printItem(formatNumber(value) + ' ', end); }

void Console::printItem(std::string_view item, LineEnd end) {
  // The cursor may rest one column past the edge, which gives a room of 0. An item that does not
  // fit moves down whole: with five columns left, six characters start on the next row. At column
  // 1 it is printed where it is, and putChar() wraps it.
  const auto room = static_cast<std::size_t>(kColumns - column_ + 1);
  if (item.size() > room && column_ != 1) newLine();
  for (const char ch : item) putChar(ch);
  if (end == LineEnd::Yes) newLine();
}

void Console::putChar(char ch) {
  // The wrap waits for the next character, so text that exactly fills the bottom row does not
  // scroll the screen by itself.
  if (column_ > kColumns) newLine();
  screen_.at(row_, column_) = Cell{static_cast<std::uint8_t>(ch), cellColour()};
  ++column_;
}

void Console::newLine() {
  column_ = 1;
  if (row_ >= screen_.rows) {
    scrollUp();
  } else {
    ++row_;
  }
}

void Console::scrollUp() {
  auto first = screen_.cells.begin();
  const auto rowEnd = first + static_cast<std::ptrdiff_t>(screen_.rows) * kColumns;
  // Copying forwards is right for this overlap, because the destination starts before the source.
  // Only the rows of the current line mode move.
  std::copy(first + kColumns, rowEnd, first);
  std::fill(rowEnd - kColumns, rowEnd, Cell{' ', cellColour()});
}

void Console::present(bool cursorVisible) {
  // Must come before the flags are cleared below, since it reads screenFresh_ to decide on the
  // heading.
  Focus focus = focusToShow();
  const CursorView cursor = cursorVisible ? CursorView{row_, std::min(column_, kColumns), true}
                                          : CursorView{focus.row, focus.column, false};
  focusFresh_ = false;
  screenFresh_ = false;
  // Repeated calls with the same cells, cursor, words and typed text send nothing to the terminal,
  // which keeps polling loops cheap.
  if (shownOnce_ && screen_ == shown_ && cursor.row == shownCursor_.row &&
      cursor.column == shownCursor_.column && cursor.visible == shownCursor_.visible &&
      focus.words == shownFocus_.words && focus.typed == shownFocus_.typed) {
    return;
  }
  terminal_.show(screen_, cursor, focus);
  shown_ = screen_;
  shownCursor_ = cursor;
  shownFocus_ = std::move(focus);
  shownOnce_ = true;
}

KeyEvent Console::readKey(bool wait) {
  const KeyEvent key = terminal_.readKey(wait);
  if (key.kind == KeyKind::Break) endProgram();
  return key;
}

std::string Console::pollKey() {
  present();
  // The first poll without a key remembers the screen and returns empty. If the next poll finds
  // the same screen, it waits for a key, so a loop that draws nothing new does not spin; a changed
  // screen is polled without waiting again.
  const bool settled = idleScreen_ && *idleScreen_ == screen_;
  const KeyEvent key = readKey(settled);
  switch (key.kind) {
    case KeyKind::Char: idleScreen_.reset(); return std::string(1, static_cast<char>(key.code));
    case KeyKind::Extended:
      idleScreen_.reset();
      // An extended key is two characters, a zero and then its code, which tells it from a plain
      // character.
      return std::string{'\0', static_cast<char>(key.code)};
    default: idleScreen_ = screen_; return {};
  }
}

char Console::waitKey() {
  present();
  // Forgets the idle screen, so that the next pollKey() does not wait at once.
  idleScreen_.reset();
  for (;;) {
    const KeyEvent key = readKey(true);
    if (key.kind == KeyKind::Char) return static_cast<char>(key.code);
    // Extended keys all come back as zero, so a caller looping for one character passes over them.
    if (key.kind == KeyKind::Extended) return '\0';
  }
}

void Console::discardTypeahead() {
  // The screen is shown first, so the keys dropped include those typed before the player could see
  // it.
  present();
  terminal_.discardTypeahead();
}

void Console::delaySteps(int steps) {
  if (steps > 0) terminal_.sleep(kDelayStep * steps);
}

void Console::endProgram() { throw ProgramEnded{}; }

void Console::breakProgram() {
  printText("*Break*", LineEnd::Yes);
  printText("Hit any key to return to system", LineEnd::Yes);
  // Two line ends have been printed, so "*Break*" stands two rows above the cursor, even if the
  // screen scrolled.
  setFocus(row_ - 2, 1, "*Break* Hit any key to return to system");
  present();
  // The player has broken off: a hang-up meanwhile keeps nothing.
  try {
    terminal_.sleep(kBreakPause);
    // Keys pressed during the pause are dropped and do not count as the key asked for.
    terminal_.discardTypeahead();
    while (terminal_.readKey(true).kind == KeyKind::None) {
    }
  } catch (const TerminalHungUp&) {
  }
  endProgram();
}

void Console::eraseLastTyped() {
  // From one past the edge this steps back onto the last column. At column 1 the character before
  // is at the end of the row above, as when a long line has wrapped.
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = kColumns;
  }
  screen_.at(row_, column_) = Cell{' ', cellColour()};
}

// The words a line is asked with: those the screen named just before, else the prompt on
// the line's own row, else (a prompt of its own row's blanks) the row above it.
std::string Console::lineQuestion() const {
  std::string prompt;
  for (int c = 1; c < std::min(column_, kColumns + 1); ++c) {
    prompt += static_cast<char>(screen_.at(row_, c).ch);
  }
  std::string words = spokenWords(prompt);
  return words.empty() || words == "?" ? joined(rowWords(row_ - 1), words) : words;
}

// The line stays readable through lineBeingTyped() while it is typed, and after a hang-up
// that left it unfinished.
std::string Console::editLine(const std::string& question) {
  std::string& typed = typed_.emplace();
  idleScreen_.reset();
  for (;;) {
    focus_ = Focus{row_, std::min(column_, kColumns), question, spokenWords(typed), {}, false};
    focusNamed_ = true;
    present(true);
    const KeyEvent key = terminal_.readKey(true);
    if (key.kind == KeyKind::Break) breakProgram();
    if (key.kind != KeyKind::Char) continue;
    const std::uint8_t code = key.code;
    if (code == keys::byte::kEnter) {
      // The text is moved out before the reset, because typed refers to the string inside typed_.
      std::string line = std::move(typed);
      typed_.reset();
      return line;
    }
    if (code == keys::byte::kBackspace || code == keys::byte::kDelete) {
      if (!typed.empty()) {
        typed.pop_back();
        eraseLastTyped();
      }
    } else if (code == keys::byte::kEsc) {
      // Esc empties the line but does not end it, blanking one cell for each character, back over
      // wrapped rows too.
      for (; !typed.empty(); typed.pop_back()) eraseLastTyped();
    } else if ((code >= 0x20 || code == keys::byte::kTab) && typed.size() < kMaxLineLength) {
      typed += static_cast<char>(code);
      putChar(static_cast<char>(code));
    }
  }
}

// The parser returns a variant: the value first, or an AnswerError second. The loop has no limit
// and ends with a value or with an exception from the line editor.
template <typename Parse>
auto Console::readAnswer(std::string_view prompt, InputForm form, Parse parse) {
  // A line asked again at the same place (an empty command) keeps the words it had.
  const bool again = lastLine_.row == row_ && lastLine_.column == column_;
  const bool named = focusFresh_ || again;
  std::string question = focusFresh_ ? focus_.words : again ? lastLine_.words : std::string();
  // Records the place before the prompt moves the cursor, so that a question asked again from here
  // is recognised.
  lastLine_ = Focus{row_, column_, question, {}, {}, false};
  std::string refusal;
  for (;;) {
    printText(prompt);
    if (form == InputForm::Question) printText("? ");
    // An unnamed question can only be read off the screen once its prompt is printed. It is also
    // kept in lastLine_ for the next time.
    if (!named) question = lastLine_.words = lineQuestion();
    // After a refusal the question is led by the reason, so it is read out as well as printed.
    const std::string line = editLine(joined(refusal, question));
    newLine();
    auto answer = parse(line);
    if (answer.index() == 0) return std::get<0>(answer);
    refusal = std::get<1>(answer) == AnswerError::Overflow ? "Overflow Redo from start"
                                                           : "Redo from start";
    if (std::get<1>(answer) == AnswerError::Overflow) printText("Overflow", LineEnd::Yes);
    printText("Redo from start", LineEnd::Yes);
  }
}

std::string Console::inputText(std::string_view prompt, InputForm form) {
  return readAnswer(prompt, form, parseTextAnswer);
}

float Console::inputNumber(std::string_view prompt, InputForm form) {
  return readAnswer(prompt, form, parseNumberAnswer);
}

}  // namespace tv
