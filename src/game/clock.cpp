/*
 * Gives the local time of day in seconds, or 0 when no local time is available.
 */
#include <ctime>

#include "console/platform/local_clock.h"
#include "game/game.h"

namespace tv {

int clockSecondsSinceMidnight() {
  const std::tm local = platform::localTimeOf(std::time(nullptr)).value_or(std::tm{});
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace tv
