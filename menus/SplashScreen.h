// The first scene's splash: starts the splash animation after a short pause, holds it, then
// loads the main menu at build index 1.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"

class SplashScreen : public platform::Component {
 public:
  platform::Handle<platform::Animator> Splash;  // the splash animation
  float SceneTime = 3.5f;                       // seconds of scaled time the splash is held

  void Start() override;

 private:
  platform::Routine Sequence();
};
