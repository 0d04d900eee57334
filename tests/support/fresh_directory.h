#pragma once
// A new directory under the system's temporary one, made by this call (never one that was
// there), for the owner alone: the files of a test or of the soak. mkdtemp's, on every system.

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tv::testing {

inline std::filesystem::path freshDirectory(std::string_view prefix) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32U) ^ seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                      (std::string(prefix) + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace);
      return candidate;
    }
  }
  throw std::runtime_error("no temporary directory");
}

}  // namespace tv::testing
