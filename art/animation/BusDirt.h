// The muddy look of the bus body: the paint turns dirty when the game puts the mud texture on
// it, when the bus drives through a mud puddle, or while it is in muddy water, and comes clean
// again while a wash sprays it or the soap texture is on; the spray leaves the paint wet, drying
// over a few seconds. Drives the body material's dirt and wetness only.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace art {

class BusDirt : public platform::Component {
 public:
  platform::MaterialRef body;
  std::string mudTexture = "bus_mud";
  std::string soapTexture = "bus_soap";
  platform::Handle<platform::GameObject> mudWater;             // shown while in muddy water
  std::vector<platform::Handle<platform::GameObject>> sprays;  // shown while a wash runs
  std::vector<platform::Vec3> puddles;                         // mud on the road, by its middle
  float puddleRadius = 4;
  float washSeconds = 5;  // from covered to clean under the spray
  float drySeconds = 8;   // from running wet to dry after the spray

  void Awake() override;
  void Update() override;

 private:
  bool Washing() const;
  platform::TextureRef seen_;
};

}  // namespace art
