// The file reader on any bytes: items, quotes, commas, CR LF and LF alone, numbers. The
// first byte says which items are read as numbers (a bit for each, over and over). A number
// read is always finite, a text never longer than the file, and once the file has ended
// every further read gives 0 or "" and the error stays "Input past end of file".

#include <cmath>

#include "console/files/text_file.h"
#include "support.h"

using namespace tv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t numberItems = data[0];
  const std::string_view file = fuzz::bytesOf(data + 1, size - 1);
  TextFileReader reader = TextFileReader::fromBytes(std::string(file));
  for (int item = 0; item < 40; ++item) {
    const bool ended = reader.error().has_value();
    if ((numberItems >> (item % 8)) & 1) {
      const float value = reader.readNumber();
      fuzz::require(std::isfinite(value), "a number read is finite");
      fuzz::require(!reader.error() || value == 0, "a number after the end is 0");
    } else {
      const std::string text = reader.readText();
      fuzz::require(text.size() <= file.size(), "a text is never longer than the file");
      fuzz::require(!reader.error() || text.empty(), "a text after the end is empty");
    }
    fuzz::require(!ended || reader.error(), "the first error sticks");
    fuzz::require(!reader.error() || *reader.error() == FileError::PastEnd,
                  "bytes in memory can only end");
  }
  return 0;
}
