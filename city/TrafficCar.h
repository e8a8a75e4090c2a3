// A car of the town's traffic: drives round its lane loop on a kinematic body, keeps its
// distance to whatever is ahead in its lane (other cars, the player's bus), waits briefly at
// each junction, and gives up a standoff by leaving for the far side of its loop.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class Rigidbody;
}

class TrafficCar : public platform::Component {
 public:
  // The cars now driving, for keeping distance to each other.
  static inline std::vector<platform::Handle<TrafficCar>> driving;

  std::vector<platform::Vec3> lane;  // a closed loop of points on the road
  std::vector<bool> junctionAt;      // per lane point: a stop line before a junction
  float cruiseSpeed = 9;             // m/s
  float acceleration = 3;            // m/s²
  float keepDistance = 8;            // m of free road kept ahead
  float junctionWait = 1;            // s standing at a stop line
  float giveUpAfter = 8;             // s held before the car leaves its place
  float halfLength = 2.25f;          // m, the car's own
  int nextPoint = 1;

  float speed() const { return speed_; }
  bool held() const { return heldFor_ > 0; }
  // Places the car on lane point `index`, facing the next one.
  void PlaceAt(int index);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  // Metres of free lane ahead to the nearest car or the bus.
  float FreeRoadAhead() const;
  void LeaveStandoff();
  int Next(int index) const { return (index + 1) % static_cast<int>(lane.size()); }

  platform::Handle<platform::Rigidbody> body_;
  platform::Vec3 position_;
  float speed_ = 0;
  float waited_ = 0;  // at the current stop line
  float heldFor_ = 0;
};
