// The guidance line: the street path from the bus to the current destination (next stop, wash
// point, terminal), searched again when the destination changes or the bus has moved on, and
// redrawn from the bus every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class NavMeshAgent;
class LineRenderer;
}  // namespace platform

class NaveMeshLineRendererPath : public platform::Component {
 public:
  platform::Handle<platform::GameObject> Player;     // found when not set
  platform::Handle<platform::GameObject> StopPoint;  // none until the first retarget
  platform::Vec3 offSet;                             // of the line object from the bus

  void ResetDestination(platform::GameObject& obj);

  void Awake() override;
  void Update() override;

 private:
  static constexpr float kReplanDistance = 1.5f;  // metres the line moves before a new search

  platform::Handle<platform::NavMeshAgent> agent_;
  platform::Handle<platform::LineRenderer> line_;
  platform::Handle<platform::GameObject> plannedTo_;
  platform::Vec3 plannedTarget_;
  platform::Vec3 plannedFrom_;
};
