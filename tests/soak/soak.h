#pragma once
// The monkey soak: the whole game, run from the title screen on a seeded stream of keys,
// checked after every key. Ctrl+C or a way out of the game ends the program; the soak starts
// it again, as a player would, and goes on until its keys are used up.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tv::soak {

struct SoakOptions {
  std::uint32_t seed = 1;
  std::uint64_t keys = 5000;
};

struct SoakResult {
  bool passed = false;
  std::string failure;  // seed, key, screen, what broke, the picture and the keys before it
  std::uint64_t keysTyped = 0;
  std::uint64_t programRuns = 0;
  std::map<std::string, std::uint64_t> screenVisits;  // by screen name
  std::size_t deepestStack = 0;                       // bytes below the soak's own frame
};

// The stack depth past which the flow would be recursing: a screen that called the next one
// instead of returning it would pass it within a few hundred screens.
inline constexpr std::size_t kStackBudget = 256 * 1024;

SoakResult runSoak(const SoakOptions& options);

// The running soak as a failure report (seed, key, screen, picture, keys), for a sanitizer
// that is about to end the process; empty when no soak runs.
std::string runningSoakReport(const std::string& what);

// The names of the screens as screenVisits counts them.
std::vector<std::string> screenNames();

// The result in a few lines: keys, program runs, the deepest stack, the screens visited.
std::string summary(const SoakResult& result);

}  // namespace tv::soak
