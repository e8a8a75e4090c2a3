/*
 * Turns a seed into a repeatable stream: Next steps the state that the other draws read through
 * it, and SeedAt mixes a place and a salt into one such draw.
 */
#include "art/models/Seeded.h"

#include <cmath>

namespace art {

std::uint64_t Seeded::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Seeded::Value() {
  // The top 24 bits fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

int Seeded::Between(int low, int high) {
  if (high <= low) return low;
  return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
}

std::uint32_t SeedAt(float x, float z, std::uint32_t salt) {
  const auto ix = static_cast<std::int64_t>(std::lround(x * 10));
  const auto iz = static_cast<std::int64_t>(std::lround(z * 10));
  Seeded mix(static_cast<std::uint64_t>(ix) * 73856093ull ^
             static_cast<std::uint64_t>(iz) * 19349663ull ^ salt);
  return static_cast<std::uint32_t>(mix.Next());
}

}  // namespace art
