#pragma once
// Small pieces that many screens draw the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/console.h"
#include "game/game_state.h"

namespace tv {

// A refusal: one message at its place, then one key, whatever it is.
void showRefusal(Console& console, int row, int column, std::string_view text,
                 LineEnd end = LineEnd::Yes);

// What calls for a message: a flag of an outcome that can hold several at once, or the value
// of an outcome that is one value of an enum.
template <typename Outcome, bool = std::is_enum_v<Outcome>>
struct OutcomeCondition {
  using Type = bool Outcome::*;
};
template <typename Outcome>
struct OutcomeCondition<Outcome, true> {
  using Type = Outcome;
};

// A message that a rule's outcome calls for, at its place: when the outcome holds the flag
// `when` names, or is the value `when` is.
template <typename Outcome>
struct OutcomeMessage {
  typename OutcomeCondition<Outcome>::Type when;
  int row;
  int column;
  std::string_view text;

  constexpr bool calledFor(const Outcome& outcome) const {
    if constexpr (std::is_enum_v<Outcome>) {
      return outcome == when;
    } else {
      return outcome.*when;
    }
  }
};

// Every message of the table that the outcome calls for, in the table's order, each as a
// refusal that waits for its own key.
template <typename Outcome, std::size_t N>
void showOutcomeMessages(Console& console, const std::array<OutcomeMessage<Outcome>, N>& messages,
                         const Outcome& outcome, LineEnd end = LineEnd::Yes) {
  for (const OutcomeMessage<Outcome>& message : messages) {
    if (message.calledFor(outcome)) {
      showRefusal(console, message.row, message.column, message.text, end);
    }
  }
}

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
