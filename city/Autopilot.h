// Drives the player's bus like a player would: follows the guidance line with steering and
// pedals, stops in each place of the route, opens the doors for boarding and closes them,
// pays for fuel and washes, and taps the screens a player taps (objective, offers). Sits on
// the bus, beside its vehicle controller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "city/CityRoute.h"
#include "city/DriveRecording.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class VehicleController;
}

class Autopilot : public platform::Component {
 public:
  float cruiseSpeed = 34;        // km/h on a clear street
  float cornerSpeed = 14;        // km/h through a sharp turn
  float approachBraking = 1.6f;  // m/s² planned when stopping at a place
  float boardingPatience = 25;   // s the doors stay open for late passengers
  float servicePatience = 30;    // s to wait for a station before driving on
  float tapInterval = 0.4f;      // s between two taps, as fingers go
  bool answersOffers = true;     // false: the route's offers stay up for someone else to answer
  // Every frame's decision, before it is applied (a recorder listens here).
  std::function<void(const DriverFrame&)> onFrame;

  void Update() override;

 private:
  struct Course {
    std::vector<platform::Vec3> points;  // from the bus to the place
    float length = 0;
  };

  const RouteLeg* CurrentLeg();
  bool TapScreens(DriverFrame& frame);
  bool Declines(const std::string& screen) const;
  void Serve(const RouteLeg& leg, float distance, DriverFrame& frame);
  Course CourseTo(const platform::GameObject& place) const;
  platform::VehicleInput Drive(const Course& course, bool stopAtEnd) const;
  float ClearRoadAhead() const;
  void NextLeg();
  bool ComeBackToWash(const platform::GameObject& place, double stood, DriverFrame& frame);

  platform::Handle<platform::VehicleController> bus_;
  platform::Handle<CityRoute> route_;
  std::vector<platform::Handle<platform::GameObject>> screens_;  // the screens answered, found once
  int leg_ = 0;
  platform::Handle<platform::GameObject> justServed_;  // the place of the leg before
  double lastTap_ = -1;
  double lastVideo_ = -1e9;
  double servingSince_ = -1;  // s of game time when the bus stood at the place
  bool sawService_ = false;   // the place's service ran (paid, frozen, washing)
  bool retriedWash_ = false;
  int videoTries_ = 0;
  bool reversing_ = false;
  platform::Vec3 reverseFrom_;
};
