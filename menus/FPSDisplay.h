// Writes the frame rate, averaged over half a second, into the label on its own object, once a
// second.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

class FPSDisplay : public platform::Component {
 public:
  int avgFrameRate = 0;
  platform::Handle<platform::ui::Label> display_Text;

  void Display();

  void Start() override;
  void Update() override;

 private:
  int frames_ = 0;      // frames in the current half second
  float measured_ = 0;  // unscaled seconds of those frames
};
