/*
 * Drawing and key-waiting helpers for the screens. Those that ask or refuse block until the player
 * acts, while the line printers only draw, taking their values from arguments or, through member
 * pointers, from the game record.
 */
#include "game/screen_parts.h"

#include <algorithm>

namespace tv {

void showRefusal(Console& console, int row, int column, std::string_view text, LineEnd end) {
  console.locate(row, column);
  console.printText(text, end);
  console.setFocus(row, column, text);
  console.waitKey();
}

void waitForEsc(Console& console) {
  while (console.waitKey() != keys::byte::kEsc) {
  }
}

void printValueLine(Console& console, int row, int column, std::string_view label, float value,
                    std::string_view unit) {
  console.locate(row, column);
  console.printText(label);
  console.printNumber(value);
  console.printText(unit, LineEnd::Yes);
}

namespace {

void printItem(Console& console, const GameState& state, const LineItem& item, LineEnd end) {
  switch (item.kind) {
    case LineItem::Kind::Number: console.printNumber(state.*item.number, end); break;
    case LineItem::Kind::Words:
      // substr stops at the end of the text, so the default npos prints all of it.
      console.printText(std::string_view(state.*item.words).substr(0, item.longest), end);
      break;
    case LineItem::Kind::Text:
    case LineItem::Kind::None: console.printText(item.text, end); break;
  }
}

}  // namespace

void printItems(Console& console, const GameState& state, std::span<const LineItem> line) {
  // The used items are counted first because the last of them must end the line: for Text, Number,
  // None the count is 2, and the item at index 1 gets LineEnd::Yes. A line whose first item is
  // None prints nothing, not even a line end.
  const auto used = static_cast<std::size_t>(
      std::find_if(line.begin(), line.end(),
                   [](const LineItem& item) { return item.kind == LineItem::Kind::None; }) -
      line.begin());
  for (std::size_t i = 0; i < used; ++i) {
    printItem(console, state, line[i], i + 1 == used ? LineEnd::Yes : LineEnd::No);
  }
}

std::string readCommand(Console& console, int row, int column) {
  for (;;) {
    // Placed anew on each try, so an empty Enter does not shift the input.
    console.locate(row, column);
    std::string command = console.inputText("", InputForm::Plain);
    if (!command.empty()) return command;
  }
}

}  // namespace tv
