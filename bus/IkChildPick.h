// A character (a child held by the hand, a passenger at a rail) whose hands stay pinned to two
// points through the animation's inverse kinematics.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Animator;
}

class IkChildPick : public platform::Component {
 public:
  static inline platform::Handle<IkChildPick> IKMAGNET;
  // Hand weights, shared by every IkChildPick.
  static inline float iklegth = 0;
  static inline float iklegth1 = 0;

  platform::Handle<platform::Animator> animationPlayer;
  platform::Handle<platform::GameObject> left;
  platform::Handle<platform::GameObject> right;

  void Awake() override;
  void OnAnimatorIK(int layer) override;

 private:
  void PinHands();
};
