#pragma once
// Small pieces that many screens draw the same way.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "game/game_state.h"

namespace tv {

// A refusal: one message at its place, then one key, whatever it is.
void showRefusal(Console& console, int row, int column, std::string_view text,
                 LineEnd end = LineEnd::Yes);

// Screens that only show information wait for Esc and ignore every other key.
void waitForEsc(Console& console);

// A line of a label, a value in the number format and its unit, ended.
void printValueLine(Console& console, int row, int column, std::string_view label, float value,
                    std::string_view unit);

// One item of a line drawn from a table: a fixed text, a number field in the number format,
// or a text field (cut to `longest` characters).
struct LineItem {
  enum class Kind : std::uint8_t { None, Text, Number, Words };
  Kind kind = Kind::None;
  std::string_view text{};
  float GameState::*number = nullptr;
  std::string GameState::*words = nullptr;
  std::size_t longest = std::string_view::npos;
};

namespace items {
constexpr LineItem text(std::string_view fixed) { return {LineItem::Kind::Text, fixed}; }
constexpr LineItem number(float GameState::*field) { return {LineItem::Kind::Number, {}, field}; }
constexpr LineItem words(std::string GameState::*field,
                         std::size_t longest = std::string_view::npos) {
  return {LineItem::Kind::Words, {}, nullptr, field, longest};
}
}  // namespace items

// The items one after another from the cursor, up to the first empty one; the last ends the
// line.
void printItems(Console& console, const GameState& state, std::span<const LineItem> line);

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
