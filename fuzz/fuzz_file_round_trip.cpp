// Lines as the game writes them (numbers, and a text typed by the player at the end of a
// line; an empty text only on a line of its own), through the writer's items and back through the
// reader: every number comes back within the format's seven digits and every text whole, but for
// the spaces around a text written without quotes, which reading drops.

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

// A text as the line input gives it: the bytes a player can type, parsed as an answer.
std::optional<std::string> typedText(FuzzedDataProvider& input) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::vector<Item>> lines;
  std::string file;
  while (input.remaining_bytes() > 0 && lines.size() < 8) {
    std::vector<Item> line;
    for (int numbers = input.ConsumeIntegralInRange(0, 5); numbers > 0; --numbers) {
      const float value = input.ConsumeFloatingPoint<float>();
      if (std::isfinite(value)) line.emplace_back(value);
    }
    // A number takes the line end with it, so a text after numbers has something to read
    // (the save file's author name never is empty).
    if (input.ConsumeBool()) {
      const auto text = typedText(input);
      const bool nothing =
          text && text->find(',') == std::string::npos && withoutSurroundingSpaces(*text).empty();
      if (text && !(nothing && !line.empty())) line.emplace_back(*text);
    }
    if (line.empty()) continue;
    for (const Item& item : line) {
      file += std::visit([](const auto& value) { return FileItem(value).bytes(); }, item);
    }
    file += "\r\n";
    lines.push_back(std::move(line));
  }

  TextFileReader reader = TextFileReader::fromBytes(file);
  for (const auto& line : lines) {
    for (const Item& item : line) {
      if (const float* number = std::get_if<float>(&item)) {
        const double back = reader.readNumber();
        const double allowed = std::max(std::fabs(double(*number)) * 6e-7,
                                        double(std::numeric_limits<float>::denorm_min()));
        fuzz::require(std::fabs(back - double(*number)) <= allowed, "a number reads back");
      } else {
        const std::string& text = std::get<std::string>(item);
        const bool quoted = text.find(',') != std::string::npos;
        fuzz::require(reader.readText() == (quoted ? text : withoutSurroundingSpaces(text)),
                      "a text reads back whole");
      }
    }
  }
  if (reader.error()) {
    std::string shown;
    for (const char ch : file)
      shown += (ch >= 0x20 && ch < 0x7F) ? std::string(1, ch)
                                         : "\\x" + std::to_string(static_cast<unsigned char>(ch));
    std::fprintf(stderr, "file: %s\n", shown.c_str());
  }
  fuzz::require(!reader.error(), "every item written is there to read");
  return 0;
}
