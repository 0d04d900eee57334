/*
 * Builds write faults that count steps as they happen, and game files that write through them.
 */
#include "support/write_faults.h"

#include <cstdlib>
#include <utility>

namespace tv::testing {

WriteFault stopAt(int n, std::vector<WriteStep>& passed, std::optional<FileError> error) {
  return [n, &passed, error](WriteStep step, std::string_view) -> std::optional<FileError> {
    // Noted before the test, so `passed` includes the stopping step: n = 0 stops with one entry.
    passed.push_back(step);
    if (static_cast<int>(passed.size()) - 1 != n) return std::nullopt;
    if (!error) std::_Exit(0);
    return error;
  };
}

GameFiles faultyFiles(const std::filesystem::path& dir, WriteFault fault) {
  return GameFiles(dir, dir, {.fault = std::move(fault)});
}

}  // namespace tv::testing
