// Small meshes for window tests: boxes and flat quads, wound so that Cross(b - a, c - a) points
// out, as the renderer's back-face culling expects.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace testmesh {

using platform::Vec3;

// One face of `size` around `center`, facing `normal`.
inline void AddFace(platform::Mesh& mesh, Vec3 center, Vec3 normal, float width, float height,
                    platform::ui::Color color) {
  const Vec3 up = std::abs(normal.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Vec3 right = platform::Cross(up, normal * -1.0f).Normalized();
  const Vec3 faceUp = platform::Cross(normal * -1.0f, right);
  const Vec3 r = right * (width / 2), u = faceUp * (height / 2);
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (Vec3 p : {center - r - u, center + r - u, center + r + u, center - r + u})
    mesh.vertices.push_back({p, normal, color});
  for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(first + k);
}

// A box of `size` standing on its object's origin.
inline platform::MeshRef Box(Vec3 size, platform::ui::Color color = {}) {
  auto mesh = std::make_shared<platform::Mesh>();
  const Vec3 h = size * 0.5f;
  AddFace(*mesh, {h.x, h.y, 0}, {1, 0, 0}, size.z, size.y, color);
  AddFace(*mesh, {-h.x, h.y, 0}, {-1, 0, 0}, size.z, size.y, color);
  AddFace(*mesh, {0, size.y, 0}, {0, 1, 0}, size.x, size.z, color);
  AddFace(*mesh, {0, 0, 0}, {0, -1, 0}, size.x, size.z, color);
  AddFace(*mesh, {0, h.y, h.z}, {0, 0, 1}, size.x, size.y, color);
  AddFace(*mesh, {0, h.y, -h.z}, {0, 0, -1}, size.x, size.y, color);
  return mesh;
}

// A flat ground quad of `size` (X by Z) facing up.
inline platform::MeshRef Ground(float width, float length, platform::ui::Color color = {}) {
  auto mesh = std::make_shared<platform::Mesh>();
  AddFace(*mesh, {0, 0, 0}, {0, 1, 0}, width, length, color);
  return mesh;
}

inline platform::MeshRenderer& Show(platform::GameObject& object, platform::MeshRef mesh,
                                    platform::ui::Color color) {
  auto& renderer = object.AddComponent<platform::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material = platform::MakeMaterial(object.name());
  renderer.material->color = color;
  return renderer;
}

}  // namespace testmesh
