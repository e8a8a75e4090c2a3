// Marks the level geometry that people and the guidance line walk on: the static solid
// colliders of this object and its children. Builds the surface when the scene is created,
// or again on request.
#pragma once

#include <filesystem>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace platform {

struct NavGeometry;

class NavMeshSurface : public Component {
 public:
  NavMeshBuildSettings settings;
  bool buildOnAwake = true;
  // Where the carved surface is kept between runs; none: carved in each run.
  std::filesystem::path bakeFile;

  bool BuildNavMesh();
  void Awake() override;

 private:
  void Collect(NavGeometry& out) const;
};

}  // namespace platform
