// A flat picture in the world (water splashes, decals) that can be mirrored on either axis.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace platform {

class SpriteRenderer : public Component {
 public:
  ui::SpriteRef sprite;
  ui::Color color;
  bool flipX = false;
  bool flipY = false;
};

}  // namespace platform
