#pragma once
// Small pieces that many screens draw the same way.

#include <iterator>
#include <string>
#include <string_view>

#include "console/console.h"

namespace tv {

// A refusal: one message at its place, then one key, whatever it is.
void showRefusal(Console& console, int row, int column, std::string_view text,
                 LineEnd end = LineEnd::Yes);

// A line of a label, a value in the number format and its unit, ended.
void printValueLine(Console& console, int row, int column, std::string_view label, float value,
                    std::string_view unit);

// A typed command, asked at its place again while the answer is empty.
std::string readCommand(Console& console, int row, int column);

// The row of a command table whose text (or `upper` text, where the table has one) the
// player typed; nullptr when none.
template <typename Table>
auto findCommand(const Table& table, std::string_view typed) -> decltype(&*std::begin(table)) {
  for (const auto& command : table) {
    if (command.matches(typed)) return &command;
  }
  return nullptr;
}

}  // namespace tv
