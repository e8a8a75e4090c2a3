#include "platform/navigation/NavigationSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace platform {

struct NavigationSystem::Mesh {};

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
  int base = static_cast<int>(vertices.size() / 3);
  for (Vec3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

NavigationSystem::NavigationSystem(Engine& /*engine*/) {}
NavigationSystem::~NavigationSystem() = default;

std::size_t NavigationSystem::buildsDone() {
  return 0;
}

bool NavigationSystem::Build(const NavGeometry& /*geometry*/,
                             const NavMeshBuildSettings& /*settings*/) {
  return false;
}

bool NavigationSystem::SamplePosition(Vec3 /*near*/, Vec3& /*onSurface*/, float /*reach*/) const {
  return false;
}

std::vector<Vec3> NavigationSystem::FindPath(Vec3 /*from*/, Vec3 /*to*/) const {
  return {};
}

void NavigationSystem::SceneEnding(Scene& /*scene*/) {}

}  // namespace platform
