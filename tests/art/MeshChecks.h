// What every model's mesh must be: triangles whose indices are in range, unit normals that
// agree with each triangle's winding (Cross(b - a, c - a) is the outward side), and, for a
// closed part, faces turned outwards (a positive enclosed volume).
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"

namespace arttest {

inline ::testing::AssertionResult IsValidMesh(const platform::Mesh& mesh) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
    return ::testing::AssertionFailure() << mesh.name << ": not whole triangles";
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k)
      if (mesh.indices[i + k] >= mesh.vertices.size())
        return ::testing::AssertionFailure() << mesh.name << ": index out of range at " << i;
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& c = mesh.vertices[mesh.indices[i + 2]];
    const platform::Vec3 face = Cross(b.position - a.position, c.position - a.position);
    if (face.Length() < 1e-9f) continue;  // a sliver adds nothing; not a fault
    for (const auto* v : {&a, &b, &c}) {
      if (std::fabs(v->normal.Length() - 1) > 1e-3f)
        return ::testing::AssertionFailure() << mesh.name << ": normal not unit at " << i;
      if (Dot(v->normal, face.Normalized()) < 0.5f)
        return ::testing::AssertionFailure() << mesh.name << ": winding against normal at " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

// Six times the volume enclosed, by the divergence theorem; positive when faces point out.
inline float SignedVolume(const platform::Mesh& mesh) {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]].position;
    const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
    const auto& c = mesh.vertices[mesh.indices[i + 2]].position;
    sum += Dot(a, Cross(b, c));
  }
  return sum / 6;
}

}  // namespace arttest
