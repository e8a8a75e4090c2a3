// Moves its camera after a target (the player's bus). The chase view follows on a spring: it
// lags a little, swings out and looks ahead into turns, and is pulled in when something solid
// (or a collider that only blocks the view: a tree, a lamp post) stands between it and the
// target. CycleView() steps through chase, cockpit and top-down (the
// HUD's camera button calls it); the framing view watches the target from the side, as the wash
// camera shows the bus between the brushes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

class ChaseCamera : public Component {
 public:
  enum class View { Chase, Cockpit, TopDown, Framing };

  Handle<GameObject> target;
  View view = View::Chase;
  float distance = 14;    // metres behind the target
  float height = 6;       // metres above it
  float lookAhead = 8;    // metres ahead of the target the chase view looks at
  float stiffness = 5;    // how fast the spring closes the gap, per second
  float turnLead = 0.6f;  // share of the heading lag the view looks further into a turn
  // The driver's view, in the target's frame: just ahead of the windscreen, so that the
  // glass, drawn opaque, does not fill the picture.
  Vec3 cockpit{0, 2.3f, 6.15f};
  float topDownHeight = 42;
  float clearance = 0.6f;  // metres kept from whatever blocks the view

  // Chase → cockpit → top-down → chase.
  void CycleView();
  // Jumps to the view's pose at once (after a teleport, or a change of view).
  void Snap() { placed_ = false; }

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Pose {
    Vec3 eye, look, up{0, 1, 0};
  };
  Pose ChasePose(float dt);
  Pose Unblocked(Pose pose, float dt);
  void Place(const Pose& pose);

  bool placed_ = false;
  Vec3 eye_;
  float heading_ = 0;  // radians, the lagging heading of the chase view
  float reach_ = 0;    // metres from the target the view may stand, as it was last pulled in
};

}  // namespace platform
