#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/GameObject.h"

namespace platform {

bool NavMeshAgent::SetDestination(Vec3 target) {
  destination_ = target;
  return false;
}

float NavMeshAgent::remainingDistance() const {
  return 0;
}

void NavMeshAgent::Warp(Vec3 position) {
  transform().SetPosition(position);
}

void NavMeshAgent::Update() {}

void NavMeshAgent::Replan() {}

}  // namespace platform
