#include "console/console.h"

#include <algorithm>
#include <utility>

#include "console/text/answer_parse.h"
#include "console/text/number_format.h"

namespace tv {

namespace {
constexpr std::size_t kMaxLineLength = 255;
constexpr auto kBreakPause = std::chrono::milliseconds(300);
}  // namespace

Console::Console(Terminal& terminal) : terminal_(terminal) {}

void Console::setLineMode(LineMode mode) {
  screen_.rows = rowsOf(mode);
  row_ = std::min(row_, screen_.rows);
}

void Console::clearScreen() {
  screen_.cells.fill(Cell{' ', cellColour()});
  row_ = 1;
  column_ = 1;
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
  const auto room = static_cast<std::size_t>(kColumns - column_ + 1);
  if (item.size() > room && column_ != 1) newLine();
  for (const char ch : item) putChar(ch);
  if (end == LineEnd::Yes) newLine();
}

void Console::putChar(char ch) {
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
  std::copy(first + kColumns, rowEnd, first);
  std::fill(rowEnd - kColumns, rowEnd, Cell{' ', cellColour()});
}

void Console::present(bool cursorVisible) {
  const CursorView cursor{row_, std::min(column_, kColumns), cursorVisible};
  if (shownOnce_ && screen_ == shown_ && cursor.row == shownCursor_.row &&
      cursor.column == shownCursor_.column && cursor.visible == shownCursor_.visible) {
    return;
  }
  terminal_.show(screen_, cursor);
  shown_ = screen_;
  shownCursor_ = cursor;
  shownOnce_ = true;
}

KeyEvent Console::readKey(bool wait) {
  const KeyEvent key = terminal_.readKey(wait);
  if (key.kind == KeyKind::Break) endProgram();
  return key;
}

std::string Console::pollKey() {
  present();
  const bool settled = idleScreen_ && *idleScreen_ == screen_;
  const KeyEvent key = readKey(settled);
  switch (key.kind) {
    case KeyKind::Char: idleScreen_.reset(); return std::string(1, static_cast<char>(key.code));
    case KeyKind::Extended:
      idleScreen_.reset();
      return std::string{'\0', static_cast<char>(key.code)};
    default: idleScreen_ = screen_; return {};
  }
}

char Console::waitKey() {
  present();
  idleScreen_.reset();
  for (;;) {
    const KeyEvent key = readKey(true);
    if (key.kind == KeyKind::Char) return static_cast<char>(key.code);
    if (key.kind == KeyKind::Extended) return '\0';
  }
}

void Console::discardTypeahead() {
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
  present();
  // The player has broken off: a hang-up meanwhile keeps nothing.
  try {
    terminal_.sleep(kBreakPause);
    terminal_.discardTypeahead();
    while (terminal_.readKey(true).kind == KeyKind::None) {
    }
  } catch (const TerminalHungUp&) {
  }
  endProgram();
}

void Console::eraseLastTyped() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = kColumns;
  }
  screen_.at(row_, column_) = Cell{' ', cellColour()};
}

// The line stays readable through lineBeingTyped() while it is typed, and after a hang-up
// that left it unfinished.
std::string Console::editLine() {
  std::string& typed = typed_.emplace();
  idleScreen_.reset();
  for (;;) {
    present(true);
    const KeyEvent key = terminal_.readKey(true);
    if (key.kind == KeyKind::Break) breakProgram();
    if (key.kind != KeyKind::Char) continue;
    const std::uint8_t code = key.code;
    if (code == keys::byte::kEnter) {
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
      for (; !typed.empty(); typed.pop_back()) eraseLastTyped();
    } else if ((code >= 0x20 || code == keys::byte::kTab) && typed.size() < kMaxLineLength) {
      typed += static_cast<char>(code);
      putChar(static_cast<char>(code));
    }
  }
}

template <typename Parse>
auto Console::readAnswer(std::string_view prompt, InputForm form, Parse parse) {
  for (;;) {
    printText(prompt);
    if (form == InputForm::Question) printText("? ");
    const std::string line = editLine();
    newLine();
    auto answer = parse(line);
    if (answer.index() == 0) return std::get<0>(answer);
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
