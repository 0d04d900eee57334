/*
 * Passes text and paths through byte for byte; a variable set to nothing gives an empty string, an
 * unset one no value.
 */
#include <cstdlib>

#include "console/platform/text_paths.h"

namespace tv::platform {

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::string(text));
}

std::string utf8Of(const std::filesystem::path& path) { return path.string(); }

}  // namespace tv::platform
