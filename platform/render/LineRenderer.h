// A polyline drawn through its points: the guidance and checkpoint lines.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {

class LineRenderer : public Component {
 public:
  float startWidth = 1;  // metres
  float endWidth = 1;
  bool useWorldSpace = true;  // points are world positions, not the object's own space
  ui::Color color;
  MaterialRef material;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void SetPositionCount(int count);
  // Ignored outside 0 .. positionCount - 1.
  void SetPosition(int index, Vec3 point);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) { points_ = points; }
  const std::vector<Vec3>& positions() const { return points_; }

 private:
  std::vector<Vec3> points_;
};

}  // namespace platform
