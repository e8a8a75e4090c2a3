#include "bus/NaveMeshLineRendererPath.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/LineRenderer.h"
#include "platform/vehicle/VehicleController.h"

void NaveMeshLineRendererPath::Awake() {
  agent_ = gameObject().GetComponent<platform::NavMeshAgent>();
  line_ = gameObject().GetComponent<platform::LineRenderer>();
}

void NaveMeshLineRendererPath::ResetDestination(platform::GameObject& obj) {
  obj.SetActive(true);
  platform::Log::Info("Destination Object : " + obj.name());
  StopPoint = obj;
}

void NaveMeshLineRendererPath::Update() {
  if (!Player || !agent_ || !agent_->enabled()) {
    auto* bus = platform::VehicleController::FirstInScene(engine());
    Player = bus ? &bus->gameObject() : nullptr;
    return;
  }
  if (!StopPoint) return;
  const platform::Vec3 target = StopPoint->transform().position();
  const platform::Vec3 from = transform().position();
  // A path search per frame is most of a frame's navigation cost; the way only changes when
  // the target does or the bus has moved on.
  if (StopPoint != plannedTo_ || target != plannedTarget_ ||
      platform::Distance(from, plannedFrom_) >= kReplanDistance) {
    agent_->SetDestination(target);
    plannedTo_ = StopPoint;
    plannedTarget_ = target;
    plannedFrom_ = from;
    if (line_) line_->SetPositions(agent_->path().corners);
  } else if (line_ && line_->positionCount() > 0) {
    line_->SetPosition(0, from);  // the line still starts at the bus
  }
  transform().SetPosition(Player->transform().position() + offSet);
}
