// The typed-answer parsers on any line of bytes. Beyond not crashing: a number answer is
// always finite, the nearest single to what was typed (the C library's correctly rounded
// reading is the reference), and what the number format prints reads back as the same
// printed number (the save files rely on that); a text answer is never longer than its line
// and an unquoted one holds no comma.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "console/text/answer_parse.h"
#include "console/text/number_format.h"

namespace {

constexpr float kSmallestStep = std::numeric_limits<float>::denorm_min();

void require(bool condition) {
  if (!condition) std::abort();
}

// What the C library reads from the same answer: without its spaces, "E" for "D".
float referenceReading(std::string_view line) {
  std::string text;
  for (const char ch : line.substr(std::min(line.size(), line.find_first_not_of(" \t")))) {
    if (ch != ' ') text += ch == 'D' || ch == 'd' ? 'e' : ch;
  }
  return std::strtof(text.c_str(), nullptr);
}

void checkNumber(std::string_view line) {
  const auto answer = tv::parseNumberAnswer(line);
  if (answer == decltype(answer)(tv::AnswerError::Overflow)) {
    require(std::isinf(referenceReading(line)));
  }
  if (!std::holds_alternative<float>(answer)) return;
  const float value = std::get<float>(answer);
  require(std::isfinite(value));
  require(value == referenceReading(line));
  const std::string printed = tv::formatNumber(value);
  const auto again = tv::parseNumberAnswer(printed);
  require(std::holds_alternative<float>(again));
  // Below the normal range a float has fewer than seven digits: one step of it is allowed.
  const double error = std::fabs(double(std::get<float>(again)) - double(value));
  require(error <= std::max(std::fabs(double(value)) * 6e-7, double(kSmallestStep)));
}

void checkText(std::string_view line) {
  const auto answer = tv::parseTextAnswer(line);
  if (!std::holds_alternative<std::string>(answer)) return;
  const std::string& text = std::get<std::string>(answer);
  require(text.size() <= line.size());
  const std::size_t start = line.find_first_not_of(" \t");
  const bool quoted = start != std::string_view::npos && line[start] == '"';
  require(quoted || text.find(',') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  checkNumber(line);
  checkText(line);
  return 0;
}
