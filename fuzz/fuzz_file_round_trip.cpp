// Lines as the game writes them (numbers, and a text at the end of a line: one typed by the
// player, or any bytes at all, as a text read from a file edited by hand can be), through the
// writer's items and back through the reader. Every number comes back within the format's
// seven digits and every item in its own place, none shifted into the next. A text without a
// double quote comes back whole, but for the spaces around it when it is written without
// quotes, which reading drops; any text comes back unchanged when written a second time.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "console/files/text_file.h"
#include "console/text/answer_parse.h"
#include "support.h"

using namespace tv;

namespace {

using Item = std::variant<float, std::string>;

// A text as the line input gives it (the bytes a player can type, parsed as an answer), or
// any bytes, as a file edited by hand can hold.
std::optional<std::string> someText(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeRandomLengthString(80);
  std::string typed = input.ConsumeRandomLengthString(80);
  std::erase_if(typed, [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return !(byte >= 0x20 || byte == '\t') || byte == 0x7F;
  });
  auto answer = parseTextAnswer(typed);
  if (!std::holds_alternative<std::string>(answer)) return std::nullopt;
  return std::get<std::string>(answer);
}

std::string withoutSurroundingSpaces(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Up to eight lines of numbers and a text, none empty, each also appended to file as the
// writer's items.
std::vector<std::vector<Item>> someLines(FuzzedDataProvider& input, std::string& file) {
  std::vector<std::vector<Item>> lines;
  while (input.remaining_bytes() > 0 && lines.size() < 8) {
    std::vector<Item> line;
    for (int numbers = input.ConsumeIntegralInRange(0, 5); numbers > 0; --numbers) {
      const float value = input.ConsumeFloatingPoint<float>();
      if (std::isfinite(value)) line.emplace_back(value);
    }
    if (input.ConsumeBool()) {
      if (const auto text = someText(input)) line.emplace_back(*text);
    }
    if (line.empty()) continue;
    for (const Item& item : line) {
      file += std::visit([](const auto& value) { return FileItem(value).bytes(); }, item);
    }
    file += "\r\n";
    lines.push_back(std::move(line));
  }
  return lines;
}

void requireNumberReadsBack(TextFileReader& reader, float number) {
  const double back = reader.readNumber();
  const double allowed =
      std::max(std::fabs(double(number)) * 6e-7, double(std::numeric_limits<float>::denorm_min()));
  fuzz::require(std::fabs(back - double(number)) <= allowed, "a number reads back");
}

void requireTextReadsBack(TextFileReader& reader, const std::string& text) {
  const std::string back = reader.readText();
  const bool quoted = text.find_first_of(",\r\n") != std::string::npos;
  if (text.find('"') == std::string::npos) {
    fuzz::require(back == (quoted ? text : withoutSurroundingSpaces(text)),
                  "a text reads back whole");
  }
  auto again = TextFileReader::fromBytes(FileItem(back).bytes() + "\r\n");
  fuzz::require(again.readText() == back && !again.error(), "a text read back reads back the same");
}

void showFile(const std::string& file) {
  std::string shown;
  for (const char ch : file)
    shown += (ch >= 0x20 && ch < 0x7F) ? std::string(1, ch)
                                       : "\\x" + std::to_string(static_cast<unsigned char>(ch));
  std::fprintf(stderr, "file: %s\n", shown.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string file;
  const auto lines = someLines(input, file);

  TextFileReader reader = TextFileReader::fromBytes(file);
  for (const auto& line : lines) {
    for (const Item& item : line) {
      if (const float* number = std::get_if<float>(&item)) {
        requireNumberReadsBack(reader, *number);
      } else {
        requireTextReadsBack(reader, std::get<std::string>(item));
      }
    }
  }
  if (reader.error()) showFile(file);
  fuzz::require(!reader.error(), "every item written is there to read");
  return 0;
}
