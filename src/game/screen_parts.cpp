#include "game/screen_parts.h"

namespace tv {

void showRefusal(Console& console, int row, int column, std::string_view text, LineEnd end) {
  console.locate(row, column);
  console.printText(text, end);
  console.waitKey();
}

void printValueLine(Console& console, int row, int column, std::string_view label, float value,
                    std::string_view unit) {
  console.locate(row, column);
  console.printText(label);
  console.printNumber(value);
  console.printText(unit, LineEnd::Yes);
}

std::string readCommand(Console& console, int row, int column) {
  for (;;) {
    console.locate(row, column);
    std::string command = console.inputText("", InputForm::Plain);
    if (!command.empty()) return command;
  }
}

}  // namespace tv
