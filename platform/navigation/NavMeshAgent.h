// Walks its object over the walkable surface towards a destination, along the corner points
// of a Detour path, at `speed` metres per second of scaled frame time.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct NavMeshPath {
  std::vector<Vec3> corners;  // from the agent's position to the destination
};

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // m/s
  float angularSpeed = 360;    // degrees per second of turning towards the way ahead
  float stoppingDistance = 0;  // metres short of the destination to stop at
  float baseOffset = 0;        // height of the object's origin above the surface
  bool updateRotation = true;
  bool isStopped = false;

  // False when the destination (or the agent) is off the surface; the old path is kept then.
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return !path_.corners.empty(); }
  const NavMeshPath& path() const { return path_; }
  float remainingDistance() const;
  Vec3 velocity() const { return velocity_; }
  // Places the agent at once, as near the surface as it can.
  void Warp(Vec3 position);
  void ResetPath() { path_.corners.clear(); }

  void Update() override;

 private:
  void Face(Vec3 direction, float dt);

  Vec3 destination_;
  Vec3 velocity_;
  NavMeshPath path_;  // corners[0] is where the agent stands
  bool warned_ = false;
};

}  // namespace platform
