// Sorts the widgets' triangles into as few draws as keep the picture: opaque shapes unblended,
// translucent shapes blended, and text and icons sampling the font. A software renderer pays
// for every texel fetch and blend, so shapes skip both where they can; a piece moves to an
// earlier draw of its kind only past draws it does not overlap, so the picture stays the same.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace platform::gl {

enum class UiInk { Opaque, Blended, Textured };

class UiBatcher {
 public:
  struct Bounds {
    float x0, y0, x1, y1;
    bool Overlaps(const Bounds& o) const {
      return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
  };
  struct Batch {
    UiInk ink = UiInk::Opaque;
    std::vector<float> vertices;
    std::vector<Bounds> pieces;  // what each piece covers, for later pieces to test against
    Bounds bounds{};             // all of them
  };

  // `floatsPerVertex` floats per vertex, the first two its position.
  explicit UiBatcher(int floatsPerVertex) : stride_(floatsPerVertex) {}

  void Clear() { used_ = 0; }
  // One piece: triangles that are drawn together, in the order given.
  void Add(UiInk ink, std::span<const float> vertices);
  // The draws, in the order they are made; each keeps its memory for the next frame.
  std::span<const Batch> batches() const { return {batches_.data(), used_}; }

 private:
  Bounds Measure(std::span<const float> vertices) const;
  Batch& Target(UiInk ink, const Bounds& piece);

  int stride_;
  std::vector<Batch> batches_;
  std::size_t used_ = 0;
};

}  // namespace platform::gl
