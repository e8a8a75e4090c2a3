// Rolls a car's wheel models by how far the car goes along its heading (backwards when it backs
// up), for vehicles that code moves rather than a wheeled physics body: the traffic. Looks only.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace art {

class RollingWheels : public platform::Component {
 public:
  std::vector<platform::Handle<platform::GameObject>> wheels;
  float radius = 0.32f;

  float rolledDegrees() const { return rolled_; }
  void Awake() override;
  void LateUpdate() override;

 private:
  bool placed_ = false;
  platform::Vec3 last_;
  float rolled_ = 0;
};

}  // namespace art
