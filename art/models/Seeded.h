// Seeded variety for models: a small generator with a fixed algorithm (splitmix64), so that a
// seed gives the same building, tree or person on every machine and standard library. Kept
// apart from the game's own random numbers, so that dressing a scene never shifts a draw the
// game makes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace art {

class Seeded {
 public:
  explicit Seeded(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // In [0, 1).
  float Value();
  // In [low, high).
  float Range(float low, float high) { return low + (high - low) * Value(); }
  // In [low, high]; low when the range is empty.
  int Between(int low, int high);
  // An index into a list of `count` things.
  std::size_t Pick(std::size_t count) { return count ? Next() % count : 0; }
  bool Chance(float p) { return Value() < p; }

 private:
  std::uint64_t state_;
};

// A seed from a place on the map, rounded to the decimetre: the same place, the same thing.
std::uint32_t SeedAt(float x, float z, std::uint32_t salt = 0);

}  // namespace art
