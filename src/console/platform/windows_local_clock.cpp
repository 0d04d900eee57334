/*
 * Breaks a time into local calendar fields, or gives nothing when the conversion fails.
 */
#include <ctime>

#include "console/platform/local_clock.h"

namespace tv::platform {

std::optional<std::tm> localTimeOf(std::time_t when) {
  std::tm local{};
  if (localtime_s(&local, &when) != 0) return std::nullopt;
  return local;
}

}  // namespace tv::platform
