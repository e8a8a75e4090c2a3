// A wash point: brushes, spray and the wash rig run for washTime while the bus stays in the
// zone; then the point retires and the guidance moves on to TerminalPoint. The first visit is
// free for a bus that could afford it; later visits park and pay through the level's screen.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Animator;
}

class AutoRotate;

class WashPoint : public platform::Component {
 public:
  static inline platform::Handle<WashPoint> instance;

  int ServiceCharges = 150;  // coins
  bool isPlayer = false;     // the wash is running
  platform::Handle<platform::GameObject> TerminalPoint;
  float washTime = 5;  // seconds of physics time
  float washProgress = 0;
  platform::Handle<platform::Animator> washAnim;
  std::vector<platform::Handle<AutoRotate>> brushes;
  platform::Handle<platform::GameObject> WaterSpray;

  // Pays for a wash from the coin balance; called by the level's wash screen.
  void PayServiceCharges();
  // Points the guidance line at this wash point.
  void WashAlert();
  // Starts one routine of the parking count.
  void CheckBusParked();

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void SetWashEffects(bool on);
  void Retire();

  // Starts true, so the count cannot run before the bus has left the zone once.
  bool isBusArrived = true;
  float tempTime = 0;  // the parking count
};
