// The HUD's minimap, north up: the bus's arrow where the bus is and turned to its heading, the
// guidance line's way as a trail of dots, and the marker of where it leads with the distance.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class Minimap : public platform::Component {
 public:
  platform::Handle<platform::GameObject> bus;
  platform::Handle<platform::LineRenderer> guidance;
  platform::Handle<platform::ui::Image> arrow, target;
  std::vector<platform::Handle<platform::ui::Image>> trail;  // spread evenly along the way
  platform::Handle<platform::ui::Label> distanceText;
  float extent = 260;  // metres from the city's centre to the map's edge
  float side = 180;    // the map's pixels across

  void Awake() override;
  void LateUpdate() override;

  // Where a world point lies on the map, in pixels from its centre (north is up).
  platform::Vec2 ToMap(platform::Vec3 world) const;

 private:
  void LayTrail(const std::vector<platform::Vec3>& way, float length);
};
