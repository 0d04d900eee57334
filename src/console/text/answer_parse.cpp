#include "console/text/answer_parse.h"

#include <cmath>
#include <optional>

#include "console/text/number_reading.h"

namespace tv {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view skipLeadingBlanks(std::string_view line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  return line;
}

}  // namespace

std::variant<std::string, AnswerError> parseTextAnswer(std::string_view line) {
  line = skipLeadingBlanks(line);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    const std::size_t close = line.find('"');
    if (close == std::string_view::npos) return std::string(line);
    for (const char ch : line.substr(close + 1)) {
      if (ch != ' ') return AnswerError::Invalid;
    }
    return std::string(line.substr(0, close));
  }
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  if (line.find(',') != std::string_view::npos) return AnswerError::Invalid;
  return std::string(line);
}

std::variant<float, AnswerError> parseNumberAnswer(std::string_view line) {
  // Spaces and tabs before the answer are skipped; inside it only spaces are dropped (digit
  // groups), so "1<Tab>0" is refused rather than read as 10.
  std::string compact;
  for (const char ch : skipLeadingBlanks(line)) {
    if (ch != ' ') compact += ch;
  }
  if (compact.empty()) return 0.0f;
  const std::optional<LeadingNumber> number = leadingNumber(compact);
  if (!number || number->length != compact.size()) return AnswerError::Invalid;
  // Out of the single range: too large is an overflow, too small rounds towards zero.
  const float value = nearestSingle(number->number);
  if (std::isinf(value)) return AnswerError::Overflow;
  return value;
}

}  // namespace tv
