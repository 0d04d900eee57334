/*
 * Owns a fresh directory from construction to destruction and reads, writes and lists files in it
 * by name, in binary mode so that bytes are kept exactly.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <iterator>

#include "console/platform/file_calls.h"
#include "support/fresh_directory.h"

namespace tv::testing {

TempDir::TempDir() : path_(freshDirectory("torvenkas-test")) {}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> TempDir::names() const {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    found.insert(entry.path().filename().string());
  }
  // Erasing a name that isn't in the set does nothing, so this holds with or without a lock file.
  found.erase(std::string(platform::kDirectoryLockFile));
  return found;
}

}  // namespace tv::testing
