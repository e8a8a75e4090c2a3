/*
 * Groups pieces of triangles into draws by ink. A piece is measured, matched against the queued
 * draws from the latest back, and appended to the chosen one, whose bounds then grow to cover it.
 * Batches past used_ are leftovers kept for their memory.
 */
#include "platform/gl/UiBatcher.h"

#include <algorithm>

namespace platform::gl {

UiBatcher::Bounds UiBatcher::Measure(std::span<const float> vertices) const {
  Bounds b{vertices[0], vertices[1], vertices[0], vertices[1]};
  for (std::size_t i = stride_; i + 1 < vertices.size(); i += stride_) {
    b.x0 = std::min(b.x0, vertices[i]);
    b.x1 = std::max(b.x1, vertices[i]);
    b.y0 = std::min(b.y0, vertices[i + 1]);
    b.y1 = std::max(b.y1, vertices[i + 1]);
  }
  return b;
}

// The latest draw of the ink that the piece can join without passing over anything it
// overlaps, or a new draw at the end.
UiBatcher::Batch& UiBatcher::Target(UiInk ink, const Bounds& piece) {
  for (std::size_t i = used_; i-- > 0;) {
    const Batch& batch = batches_[i];
    // Ink is compared before overlap: inside one draw, later vertices still paint over earlier
    // ones, so a piece may join on top of its neighbours.
    if (batch.ink == ink) return batches_[i];
    if (!batch.bounds.Overlaps(piece)) continue;
    // Joint bounds can cover gaps: pieces in two opposite corners span the middle without touching
    // it, so the pieces themselves decide.
    if (std::any_of(batch.pieces.begin(), batch.pieces.end(),
                    [&](const Bounds& other) { return other.Overlaps(piece); }))
      break;
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[used_++];
  batch.ink = ink;
  batch.vertices.clear();
  batch.pieces.clear();
  batch.bounds = piece;
  return batch;
}

void UiBatcher::Add(UiInk ink, std::span<const float> vertices) {
  // Measure reads the first vertex unconditionally.
  if (vertices.size() < static_cast<std::size_t>(stride_)) return;
  const Bounds piece = Measure(vertices);
  Batch& batch = Target(ink, piece);
  batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
  batch.pieces.push_back(piece);
  batch.bounds = {std::min(batch.bounds.x0, piece.x0), std::min(batch.bounds.y0, piece.y0),
                  std::max(batch.bounds.x1, piece.x1), std::max(batch.bounds.y1, piece.y1)};
}

}  // namespace platform::gl
