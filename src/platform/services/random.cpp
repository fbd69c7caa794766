#include "platform/services/random.h"

#include "platform/core/service_locator.h"

namespace engine {

Random::Random() : engine_(std::mt19937_64::default_seed) {}

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) {
  engine_.seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits in 32 bits unsigned even for the full int range.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                        static_cast<std::int64_t>(minInclusive));
  // Rejecting the lowest (2^64 mod span) draws leaves a multiple of span values, so
  // the modulo below hits each result equally often.
  const std::uint64_t rejectBelow = (0 - span) % span;
  std::uint64_t draw = engine_();
  while (draw < rejectBelow) draw = engine_();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(draw % span));
}

float Random::value01() {
  // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
  return static_cast<float>(engine_() >> 40) * 0x1.0p-24f;
}

std::unique_ptr<Random> Random::makeDefault() {
  return std::make_unique<Random>((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                  std::random_device{}());
}

Random& random() { return Locator::get<Random>(); }

}  // namespace engine
