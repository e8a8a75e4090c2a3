// A triangle mesh held on the CPU, in its object's own frame and in metres: what a mesh renderer
// draws. Models are built by code (art/) into meshes; the window renderer uploads each mesh once
// and shares it between every renderer that holds the same one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace platform {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  ui::Color color;  // multiplied with the material's colour
  Vec2 uv;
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
