#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace engine {

// A seedable generator whose sequence for a given seed is the same on every
// platform and standard library: a 64-bit Mersenne Twister (its output is fixed
// by the C++ standard) with our own mappings to ranges, instead of the library's
// distributions, whose results differ between implementations.
// Not thread-safe; give each thread its own instance.
class Random {
 public:
  Random();  // a fixed default seed, so an unseeded instance still replays
  explicit Random(std::uint64_t seed);
  static std::unique_ptr<Random> makeDefault();  // the locator's: seeded unpredictably

  void seed(std::uint64_t seed);

  // Uniform in [minInclusive, maxExclusive), without modulo bias. An empty range
  // (max <= min) returns minInclusive and consumes no randomness.
  int range(int minInclusive, int maxExclusive);

  // Uniform in [0, 1): multiples of 2^-24, so every value is exact in a float.
  float value01();

 private:
  std::mt19937_64 engine_;
};

// The generator in the service locator, seeded unpredictably on first use; the app seeds
// it explicitly when a run must replay (e.g. a --seed option). Main thread only.
// Call it qualified: POSIX declares a global ::random() too.
Random& random();

}  // namespace engine
