#pragma once
// The wall clock as the player's time zone reads it.

#include <ctime>
#include <optional>

namespace tv::platform {

// The moment in local time; nothing when the system cannot tell it.
std::optional<std::tm> localTimeOf(std::time_t when);

}  // namespace tv::platform
