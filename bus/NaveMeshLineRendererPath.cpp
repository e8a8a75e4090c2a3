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
  agent_->SetDestination(StopPoint->transform().position());
  transform().SetPosition(Player->transform().position() + offSet);
  if (line_) line_->SetPositions(agent_->path().corners);
}
