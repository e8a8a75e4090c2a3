#include "platform/navigation/NavMeshSurface.h"

#include "platform/navigation/NavigationSystem.h"

namespace platform {

bool NavMeshSurface::BuildNavMesh() {
  NavGeometry geometry;
  Collect(geometry);
  return engine().system<NavigationSystem>().Build(geometry, settings);
}

void NavMeshSurface::Awake() {
  if (buildOnAwake) BuildNavMesh();
}

void NavMeshSurface::Collect(NavGeometry& /*out*/) const {}

}  // namespace platform
