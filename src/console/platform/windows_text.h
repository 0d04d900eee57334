#pragma once
// The Windows files' own conversions between the game's UTF-8 and the system's UTF-16
// (windows_text_paths.cpp). Invalid sequences become U+FFFD.

#include <string>
#include <string_view>

namespace tv::platform {

std::wstring wideOf(std::string_view utf8);
std::string utf8OfWide(std::wstring_view wide);

}  // namespace tv::platform
