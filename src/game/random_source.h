#pragma once
// The game's source of chance: uniform values in [0, 1), reseeded from the clock before the
// one draw of each printed book.

#include <cstdint>
#include <random>

namespace tv {

class RandomSource {
 public:
  void reseed(std::uint32_t seed) { engine_.seed(seed); }
  double next() { return static_cast<double>(engine_()) / 4294967296.0; }  // never 1

 private:
  std::mt19937 engine_{0};
};

}  // namespace tv
