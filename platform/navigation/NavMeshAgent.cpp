/*
 * Keeps a path of corners from NavigationSystem and moves the object along it each frame.
 * SetDestination replaces the path, Update uses it up from the front, and Face turns the object
 * towards the velocity Update has just computed. Path points lie on the surface, so baseOffset is
 * added only when the transform is written.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {
namespace {

constexpr float kArrived = 0.01f;  // metres: a corner this close counts as reached

}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
  destination_ = target;
  auto& nav = engine().system<NavigationSystem>();
  std::vector<Vec3> corners = nav.FindPath(transform().position(), target);
  if (corners.empty()) {
    // Warns once per agent, so retrying a failed destination every frame does not flood the log.
    if (!warned_)
      Log::Warning("Navigation agent on '" + gameObject().name() +
                   "' found no way to its destination: is it on a navigation surface?");
    warned_ = true;
    return false;
  }
  path_.corners = std::move(corners);
  return true;
}

float NavMeshAgent::remainingDistance() const {
  float sum = 0;
  for (std::size_t i = 1; i < path_.corners.size(); ++i)
    sum += Distance(path_.corners[i - 1], path_.corners[i]);
  return sum;
}

void NavMeshAgent::Warp(Vec3 position) {
  Vec3 onSurface = position;
  engine().system<NavigationSystem>().SamplePosition(position, onSurface);
  transform().SetPosition(onSurface + Vec3{0, baseOffset, 0});
  path_.corners.clear();
}

void NavMeshAgent::Update() {
  velocity_ = {};
  if (isStopped || path_.corners.size() < 2 || speed <= 0) return;
  float budget = speed * engine().time().deltaTime;
  // The first corner is where the agent stands; walk towards the next ones in turn.
  Vec3 at = path_.corners[0];
  Vec3 start = at;
  const float stopAt = std::max(0.0f, stoppingDistance);
  // One frame may pass several corners. At speed 3.5 and a 0.1 s frame the budget is 0.35 m: with
  // a corner 0.2 m away, the first step takes 0.2 and the other 0.15 goes towards the next corner.
  while (budget > 0 && path_.corners.size() >= 2) {
    float left = remainingDistance() - stopAt;
    if (left <= kArrived) break;
    Vec3 next = path_.corners[1];
    float step = std::min({budget, Distance(at, next), left});
    at = at + (next - at).Normalized() * step;
    budget -= step;
    if (Distance(at, next) <= kArrived) path_.corners.erase(path_.corners.begin() + 1);
    // remainingDistance measures from corners[0], so it must follow the agent before the next
    // pass.
    path_.corners[0] = at;
  }
  float dt = engine().time().deltaTime;
  if (dt > 0) velocity_ = (at - start) / dt;
  transform().SetPosition(at + Vec3{0, baseOffset, 0});
  Face(velocity_, dt);
}

void NavMeshAgent::Face(Vec3 direction, float dt) {
  Vec3 flat{direction.x, 0, direction.z};
  // With almost no horizontal movement there is no direction to normalise, so the facing stays.
  if (!updateRotation || flat.Length() < 1e-4f) return;
  Quat target = Quat::LookRotation(flat.Normalized());
  Quat now = transform().rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot of about
  // 0.707 gives 90 degrees; the clamp keeps rounding from pushing acos out of its domain.
  float dot = std::fabs(now.x * target.x + now.y * target.y + now.z * target.z + now.w * target.w);
  float angle = 2 * std::acos(std::min(1.0f, dot)) * kRadToDeg;
  float maxTurn = angularSpeed * dt;
  if (angle <= maxTurn || angle < 1e-3f) {
    transform().SetRotation(target);
    return;
  }
  // Turn part of the way about the vertical axis, in the shorter direction.
  Vec3 fwd = transform().forward();
  float side = Cross(Vec3{fwd.x, 0, fwd.z}, flat).y;
  transform().SetRotation(Quat::AngleAxis(side >= 0 ? maxTurn : -maxTurn, {0, 1, 0}) * now);
}

}  // namespace platform
