#pragma once
// Paths and the environment as the game's own text: UTF-8. On POSIX a path is its bytes and
// these change nothing; on Windows a path and the environment are UTF-16, and a path made
// from a narrow string by the standard library would not read it as UTF-8, so every
// path from text (the command line, the environment) goes through pathFromUtf8, and every
// path shown goes through utf8Of.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv::platform {

// The variable's value, read as the system keeps it and given as UTF-8; nothing when unset.
std::optional<std::string> environmentValue(const char* name);

// The path that the UTF-8 text names.
std::filesystem::path pathFromUtf8(std::string_view text);

// The path as UTF-8 text (a character the system's encoding cannot give as UTF-8 shown as
// U+FFFD, never an exception).
std::string utf8Of(const std::filesystem::path& path);

}  // namespace tv::platform
