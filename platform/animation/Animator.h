// The state of an animation controller: named bool, float, int and trigger parameters that the
// authored animation reads, its playback speed, and the inverse-kinematics hand and foot goals.
// The component's enabled flag turns the whole animation on and off; each frame an enabled
// animator advances and runs its IK pass, calling OnAnimatorIK on its object's components, in a
// run that is seen (the pass places hands and feet: looks only).
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class Animator : public Component {
 public:
  float speed = 1;     // playback speed; 0 holds the pose
  bool ikPass = true;  // the base layer asks for the IK pass

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool GetTrigger(const std::string& name) const;

  void SetIKPosition(AvatarIKGoal goal, Vec3 position) { Goal(goal).position = position; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, Quat rotation) { Goal(goal).rotation = rotation; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  Quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

  // Seconds of animation played (scaled frame time × speed); the renderer samples clips by it.
  float playbackTime() const { return playbackTime_; }
  // Advances playback and runs the IK pass; called by the animation system each frame.
  void Advance(float scaledDelta);

  void Awake() override;
  void OnDestroy() override;

 private:
  struct IKGoal {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  IKGoal& Goal(AvatarIKGoal g) { return goals_[static_cast<int>(g)]; }
  const IKGoal& Goal(AvatarIKGoal g) const { return goals_[static_cast<int>(g)]; }

  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> triggers_;
  std::array<IKGoal, 4> goals_{};
  float playbackTime_ = 0;
};

}  // namespace platform
