/*
 * Resizes and edits a line's points, checking each index against the current count.
 */
#include "platform/render/LineRenderer.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  Vec3 fill = points_.empty() ? Vec3{} : points_.back();
  points_.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec3 point) {
  if (index < 0 || index >= positionCount()) return;
  points_[static_cast<std::size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // An index out of range reads as the origin, indistinguishable from a real point there.
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)];
}

}  // namespace platform
