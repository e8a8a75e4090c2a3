// A triangle mesh held on the CPU, in its object's own frame and in metres: what a mesh renderer
// draws. Models are built by code (art/) into meshes; the window renderer uploads each mesh once
// and shares it between every renderer that holds the same one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace platform {

// A vertex's colour in 8 bits a channel, as every frame shows it, in a quarter of the room of
// four floats: a city's meshes are millions of vertices. Set and read as a ui::Color; the bytes
// are kept private so that a float stored into a channel cannot silently truncate to 0.
class VertexColor {
 public:
  VertexColor() = default;
  VertexColor(ui::Color c)  // implicit: the mesh builders hand in palette colours
      : r_(Channel(c.r)), g_(Channel(c.g)), b_(Channel(c.b)), a_(Channel(c.a)) {}
  VertexColor(float red, float green, float blue, float alpha = 1)
      : VertexColor(ui::Color{red, green, blue, alpha}) {}
  ui::Color color() const { return {r_ / 255.0f, g_ / 255.0f, b_ / 255.0f, a_ / 255.0f}; }
  bool operator==(const VertexColor&) const = default;

 private:
  static std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  }
  std::uint8_t r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  VertexColor color;  // multiplied with the material's colour
};

struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  // Three per triangle, wound so that Cross(b - a, c - a) points out of the solid (clockwise as
  // seen from outside in this left-handed world); the other side is culled.
  std::vector<std::uint32_t> indices;

  std::size_t triangleCount() const { return indices.size() / 3; }
};
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace platform
