// Advances every enabled animator at the end of the frame and runs its IK pass; in a run that
// nobody sees, neither (both only move what is drawn).
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace platform {

class Animator;

class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  void FrameEnd(float scaledDelta) override;

 private:
  Engine& engine_;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace platform
