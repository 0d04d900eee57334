#pragma once
// A fresh directory for a test's files, removed with everything in it when the test ends.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace tv::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The whole file as bytes; "<missing>" when there is no such file.
  std::string read(std::string_view name) const;
  void write(std::string_view name, std::string_view bytes) const;
  // The names of everything in the directory, but the lock file a copy holds on Windows
  // while it writes (no file of the game's; platform::kDirectoryLockFile).
  std::set<std::string> names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace tv::testing
