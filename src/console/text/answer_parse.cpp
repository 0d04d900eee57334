#include "console/text/answer_parse.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace tv {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view skipLeadingBlanks(std::string_view line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  return line;
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Checks the number's shape and writes it in the form the standard conversion reads:
// no plus sign, "e" for the exponent.
bool normaliseNumber(std::string_view text, std::string& out) {
  std::size_t i = 0;
  auto digitsAt = [&] {
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) out += text[i++];
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') out += '-';
    ++i;
  }
  std::size_t mantissaDigits = digitsAt();
  if (i < text.size() && text[i] == '.') {
    out += text[i++];
    mantissaDigits += digitsAt();
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    out += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    if (digitsAt() == 0) return false;
  }
  return i == text.size();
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
  std::string number;
  if (!normaliseNumber(compact, number)) return AnswerError::Invalid;
  const char* first = number.data();
  const char* last = first + number.size();
  float value = 0;
  const auto single = std::from_chars(first, last, value);
  if (single.ec == std::errc{}) return value;
  // Out of the single range: too large is an overflow, too small rounds towards zero.
  double wide = 0;
  const auto dbl = std::from_chars(first, last, wide);
  if (dbl.ec == std::errc{} && std::fabs(wide) <= DBL_MAX && std::fabs(wide) < FLT_MIN) {
    return static_cast<float>(wide);
  }
  if (dbl.ec == std::errc::result_out_of_range && number.find("e-") != std::string::npos) {
    return number.front() == '-' ? -0.0f : 0.0f;
  }
  return AnswerError::Overflow;
}

}  // namespace tv
