#pragma once
// How a typed answer line becomes a value: the parsing rules of the console's line input.

#include <string>
#include <string_view>
#include <variant>

namespace tv {

enum class AnswerError { Invalid, Overflow };

// A text answer: spaces and tabs before it are skipped; a quoted answer runs to the next
// quote (only spaces may follow it); an unquoted one loses its trailing spaces and may not
// hold a comma.
std::variant<std::string, AnswerError> parseTextAnswer(std::string_view line);

// A number answer: sign, digits with one point, exponent with E or D; spaces anywhere are
// ignored; empty is 0; the nearest single-precision value; out of its range is Overflow.
std::variant<float, AnswerError> parseNumberAnswer(std::string_view line);

}  // namespace tv
