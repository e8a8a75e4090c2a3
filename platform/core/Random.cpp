#include "platform/core/Random.h"

#include <algorithm>
#include <limits>

namespace platform {

// Rejection of the draws past the last whole multiple of the span: unbiased, and the same draws
// everywhere.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t limit = max - (max % span + 1) % span;  // draws up to here divide evenly
  std::uint64_t draw = gen_();
  while (draw > limit) draw = gen_();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

// The top 24 bits of a draw, a float's whole precision, spread over the closed range.
float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  constexpr float kTop = static_cast<float>((1u << 24) - 1);
  const float unit = static_cast<float>(gen_() >> 40) / kTop;
  return std::min(maxInclusive, minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace platform
