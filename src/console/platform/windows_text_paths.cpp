/*
 * Converts text between UTF-8 and UTF-16, so that environment variables and paths can be handled
 * as UTF-8 by callers. Both directions ask the system twice, first for the length and then to fill
 * a string of that length.
 */
#include <windows.h>

#include <cstdlib>
#include <limits>

#include "console/platform/text_paths.h"
#include "console/platform/windows_text.h"

namespace tv::platform {

std::wstring wideOf(std::string_view utf8) {
  // The system takes the size as an int and treats 0 as an error, so neither case reaches it.
  if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  // The size is given, so no terminator is needed or counted: "ä" is 2 bytes in, 1 unit out.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string utf8OfWide(std::wstring_view wide) {
  if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::optional<std::string> environmentValue(const char* name) {
  const wchar_t* value = _wgetenv(wideOf(name).c_str());
  // A variable that is not set gives nothing, which callers can tell from an empty string.
  if (value == nullptr) return std::nullopt;
  return utf8OfWide(value);
}

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(wideOf(text));
}

std::string utf8Of(const std::filesystem::path& path) { return utf8OfWide(path.native()); }

}  // namespace tv::platform
