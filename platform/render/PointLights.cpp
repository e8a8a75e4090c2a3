#include "platform/render/PointLights.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Twice the reach across, so that the lights in reach of a spot lie in at most four of them.
constexpr float kCell = 2 * PointLights::kReach;

std::int64_t Index(float at) {
  return static_cast<std::int64_t>(std::floor(at / kCell));
}

}  // namespace

std::int64_t PointLights::Cell(std::int64_t i, std::int64_t j) {
  return i * 1000003 + j;
}

void PointLights::SetPoints(std::vector<Vec3> points) {
  points_.clear();
  cells_.clear();
  for (const Vec3& p : points) AddPoint(p);
}

void PointLights::AddPoint(Vec3 point) {
  cells_[Cell(Index(point.x), Index(point.z))].push_back(
      static_cast<std::uint32_t>(points_.size()));
  points_.push_back(point);
}

float PointLights::LightAt(Vec3 p) const {
  float light = 0;
  for (std::int64_t i = Index(p.x - kReach); i <= Index(p.x + kReach); ++i)
    for (std::int64_t j = Index(p.z - kReach); j <= Index(p.z + kReach); ++j) {
      const auto found = cells_.find(Cell(i, j));
      if (found == cells_.end()) continue;
      for (std::uint32_t n : found->second) {
        const float x = p.x - points_[n].x, z = p.z - points_[n].z;
        // Smooth to nothing at the reach, so a model passing by brightens and dims gently.
        const float k = std::max(0.0f, 1 - (x * x + z * z) / (kReach * kReach));
        light += k * k;
      }
    }
  return std::min(light, 1.0f);
}

}  // namespace platform
