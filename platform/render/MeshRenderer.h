// Draws its object's model with a material; the window renderer reads it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  std::string model;  // name of the model to draw, for lookups and logs
  MeshRef mesh;       // what is drawn; a renderer without a mesh draws nothing
  MaterialRef material;
  bool castShadows = true;
};

}  // namespace platform
