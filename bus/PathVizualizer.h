// The checkpoint line: a straight polyline high above the streets (y = 30) from the bus through
// the checkpoints still ahead.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class LineRenderer;
}

class PathVizualizer : public platform::Component {
 public:
  static constexpr float kLineHeight = 30;

  platform::Handle<platform::LineRenderer> lineRenderer;
  std::vector<platform::Handle<platform::GameObject>> pathMain;  // checkpoints ahead, in order
  platform::Handle<platform::GameObject> Player;
  std::vector<platform::Vec3> darawPoints;

  // Drops `obj` and every checkpoint before it from the line.
  void RemoveFromList(platform::GameObject& obj);

  void Update() override;
};
