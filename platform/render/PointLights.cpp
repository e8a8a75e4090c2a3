#include "platform/render/PointLights.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::int64_t PointLights::Cell(float x, float z) {
  const auto i = static_cast<std::int64_t>(std::floor(x / kReach));
  const auto j = static_cast<std::int64_t>(std::floor(z / kReach));
  return i * 1000003 + j;
}

void PointLights::SetPoints(std::vector<Vec3> points) {
  points_.clear();
  cells_.clear();
  for (const Vec3& p : points) AddPoint(p);
}

void PointLights::AddPoint(Vec3 point) {
  cells_[Cell(point.x, point.z)].push_back(static_cast<std::uint32_t>(points_.size()));
  points_.push_back(point);
}

float PointLights::LightAt(Vec3 p) const {
  float light = 0;
  for (float dx : {-kReach, 0.0f, kReach})
    for (float dz : {-kReach, 0.0f, kReach}) {
      const auto found = cells_.find(Cell(p.x + dx, p.z + dz));
      if (found == cells_.end()) continue;
      for (std::uint32_t i : found->second) {
        const float x = p.x - points_[i].x, z = p.z - points_[i].z;
        // Smooth to nothing at the reach, so a model passing by brightens and dims gently.
        const float k = std::max(0.0f, 1 - (x * x + z * z) / (kReach * kReach));
        light += k * k;
      }
    }
  return std::min(light, 1.0f);
}

}  // namespace platform
