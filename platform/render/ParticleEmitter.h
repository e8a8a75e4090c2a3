// Small bright particles drawn as camera-facing quads: rain and snow falling in a volume around
// the camera, or a spray (the wash's water) shooting from the object. The window renderer places
// each particle from its number and the time, so a run looks the same every time; lower quality
// levels draw a share of `maxParticles`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace platform {

class ParticleEmitter : public Component {
 public:
  enum class Kind { Rain, Snow, Spray };

  Kind kind = Kind::Spray;
  bool emitting = true;
  int maxParticles = 200;
  Vec3 direction{0, 1, 0};  // a spray's jet, in the object's frame
  float speed = 4;          // metres a second
  float lifetime = 1;       // seconds a spray droplet flies
  float spread = 0.3f;      // random share of a spray's velocity
  Vec3 extent{20, 12, 20};  // half the rain's or snow's volume around the camera, in metres
  Vec2 size{0.05f, 0.05f};  // half width and half length of one particle, in metres
  ui::Color color{0.85f, 0.9f, 1.0f, 0.6f};
};

}  // namespace platform
