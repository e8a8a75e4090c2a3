// Keeps a figure's model standing on the drawn ground under it (the raised pavement, the
// asphalt) while its object walks the flat walkable surface a little below. Looks only.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace art {

class StandOnGround : public platform::Component {
 public:
  std::function<float(float x, float z)> groundAt;  // the drawn ground's height there

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace art
