// The long soak, for `make soak SEED= KEYS=` and CI: torvenkas_soak [--seed N] [--keys N]

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "soak/soak.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// A sanitizer ends the process at once; the seed and the keys must still be told.
[[maybe_unused]] void tellWhereTheSanitizerStopped() {
  std::fputs(tv::soak::runningSoakReport("a sanitizer stopped the game (above)").c_str(), stderr);
}

#if defined(__SANITIZE_ADDRESS__)
void tellOnSanitizerDeath() {
  __sanitizer_set_death_callback(tellWhereTheSanitizerStopped);
  // GCC's UBSan is a library of its own, with its own copy of the setting.
  if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    using Setter = void (*)(void (*)());
    if (auto set = reinterpret_cast<Setter>(dlsym(ubsan, "__sanitizer_set_death_callback"))) {
      set(tellWhereTheSanitizerStopped);
    }
  }
}
#endif

int usage() {
  std::fputs("usage: torvenkas_soak [--seed N] [--keys N]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tv::soak::SoakOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    char* end = nullptr;
    const unsigned long long value = std::strtoull(argv[i + 1], &end, 10);
    if (end == argv[i + 1] || *end != '\0') return usage();
    if (name == "--seed") {
      options.seed = static_cast<std::uint32_t>(value);
    } else if (name == "--keys") {
      options.keys = value;
    } else {
      return usage();
    }
  }
  if (argc % 2 == 0) return usage();
#if defined(__SANITIZE_ADDRESS__)
  tellOnSanitizerDeath();
#endif
  std::printf("soak: seed %u, %llu keys\n", options.seed,
              static_cast<unsigned long long>(options.keys));
  std::fflush(stdout);
  const tv::soak::SoakResult result = tv::soak::runSoak(options);
  std::fputs(tv::soak::summary(result).c_str(), stdout);
  std::fflush(stdout);
  if (!result.passed) {
    std::fputs(result.failure.c_str(), stderr);
    return 1;
  }
  return 0;
}
