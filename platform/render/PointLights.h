// Lights that come on as the sky darkens, standing at points: street lamps, a shelter's light.
// The window renderer lights each small model near them as a whole, by the light where it
// stands, worked out once a frame on the CPU; merged meshes carry theirs in their vertices.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class PointLights : public Component {
 public:
  // Metres along the ground from a light to where its light ends.
  static constexpr float kReach = 9;

  void SetPoints(std::vector<Vec3> points);
  void AddPoint(Vec3 point);
  const std::vector<Vec3>& points() const { return points_; }
  // 0 (out of every light's reach) .. 1: how lit the spot under or over `p` is. Only the
  // distance along the ground counts: the light falls from above.
  float LightAt(Vec3 p) const;

 private:
  static std::int64_t Cell(std::int64_t i, std::int64_t j);
  std::vector<Vec3> points_;
  // The lights in each square of the ground, to look up only the few near a spot.
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace platform
