/*
 * Converts with localtime_r, which fills a local struct instead of shared static storage.
 */
#include "console/platform/local_clock.h"

namespace tv::platform {

std::optional<std::tm> localTimeOf(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return std::nullopt;
  return local;
}

}  // namespace tv::platform
