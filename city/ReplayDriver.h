// Plays a recorded drive back: on every frame the recording changed something, the bus gets
// the recorded pedals and steering and the recorded controls are tapped. Sits on the bus.
#pragma once

#include <memory>

#include "city/DriveRecording.h"
#include "platform/core/Component.h"

class ReplayDriver : public platform::Component {
 public:
  std::shared_ptr<const DriveRecording> recording;

  void Update() override;
};
