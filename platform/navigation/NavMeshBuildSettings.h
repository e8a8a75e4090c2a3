// How a walkable surface is carved out of level geometry, in metres and degrees.
#pragma once

namespace platform {

struct NavMeshBuildSettings {
  float cellSize = 0.5f;  // suits streets and pavements
  float cellHeight = 0.2f;
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;
  bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace platform
