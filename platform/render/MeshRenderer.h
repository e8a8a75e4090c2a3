// Draws its object's model with a material; the window renderer reads it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  std::string model;  // name of the model to draw
  MaterialRef material;
};

}  // namespace platform
