#pragma once
// The monkey soak: the whole game, run from the title screen on a seeded stream of keys,
// checked after every key. Ctrl+C, a way out of the game or now and then a hang-up ends the
// program; the soak starts it again, as a player would (after a hang-up it checks that the
// game kept is offered and can be read), and goes on until its keys are used up.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tv::soak {

// The stack depth past which the flow would be recursing. The deepest read of the game is
// about 36 KB below the soak's own frame (24 KB of it the console's screen buffers); a flow
// whose screens called the next one instead of returning it passed 64 KB within 130 000
// keys on every seed tried, optimised or not.
inline constexpr std::size_t kStackBudget = 64 * 1024;

struct SoakOptions {
  std::uint32_t seed = 1;
  std::uint64_t keys = 5000;
  std::size_t stackBudget = kStackBudget;
};

struct SoakResult {
  bool passed = false;
  std::string failure;  // seed, key, screen, what broke, the picture and the keys before it
  std::uint64_t keysTyped = 0;
  std::uint64_t programRuns = 0;
  std::map<std::string, std::uint64_t> screenVisits;  // by screen name
  std::size_t deepestStack = 0;                       // bytes below the soak's own frame
};

SoakResult runSoak(const SoakOptions& options);

// The running soak as a failure report (seed, key, screen, picture, keys), for a sanitizer
// that is about to end the process; empty when no soak runs.
std::string runningSoakReport(const std::string& what);

// Every screen but Exit, by its name in the screen table, as screenVisits counts them.
std::vector<std::string> screenNames();

// The result in a few lines: keys, program runs, the deepest stack, the screens visited.
std::string summary(const SoakResult& result);

}  // namespace tv::soak
