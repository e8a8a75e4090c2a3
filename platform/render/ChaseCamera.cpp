#include "platform/render/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRoofHeight = 3.6f;  // metres: rays start above a bus's roof, outside its body
constexpr float kEaseOut = 4;        // per second: how fast a pulled-in view goes back out

float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

Vec3 Along(float heading) {
  return {std::sin(heading), 0, std::cos(heading)};
}

float HeadingOf(Vec3 forward) {
  return std::atan2(forward.x, forward.z);
}

bool Within(const GameObject* object, const GameObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

}  // namespace

void ChaseCamera::CycleView() {
  view = view == View::Chase ? View::Cockpit : view == View::Cockpit ? View::TopDown : View::Chase;
  Snap();
}

ChaseCamera::Pose ChaseCamera::ChasePose(float dt) {
  const Transform& t = target->transform();
  const float heading = HeadingOf(t.forward());
  // The spring: the view's heading and place trail the bus's, closing a share of the gap each
  // frame whatever the frame rate.
  const float follow = placed_ ? 1 - std::exp(-stiffness * dt) : 1;
  heading_ = WrapAngle(heading_ + WrapAngle(heading - heading_) * follow);
  const float lag = WrapAngle(heading - heading_);
  Pose pose;
  Vec3 wanted = t.position() - Along(heading_) * distance + Vec3{0, height, 0};
  eye_ = placed_ ? eye_ + (wanted - eye_) * follow : wanted;
  pose.eye = eye_;
  pose.look = t.position() + Along(heading + lag * turnLead) * lookAhead + Vec3{0, 1.5f, 0};
  return pose;
}

// Pulls the eye in towards the target when a solid collider that is not the target's (or one
// that only blocks the view, such as a tree) stands between them: at once, so that the view
// never looks through it, but back out gently, so that passing a lamp post does not jolt it.
ChaseCamera::Pose ChaseCamera::Unblocked(Pose pose, float dt) {
  const auto* physics = engine().findSystem<PhysicsWorld>();
  if (!physics) return pose;
  const Vec3 pivot = target->transform().position() + Vec3{0, kRoofHeight, 0};
  const Vec3 toEye = pose.eye - pivot;
  const float length = toEye.Length();
  if (length < 0.01f) return pose;
  const Vec3 dir = toEye / length;
  float free = length;
  RaycastHit hit;
  if (physics->Raycast(pivot, dir, hit, length + clearance, false, true) && hit.collider &&
      !Within(&hit.collider->gameObject(), *target))
    free = std::max(0.0f, hit.distance - clearance);
  const float back = placed_ ? 1 - std::exp(-kEaseOut * dt) : 1;
  reach_ = free < reach_ ? free : reach_ + (free - reach_) * back;
  pose.eye = pivot + dir * std::min(reach_, length);
  return pose;
}

void ChaseCamera::Place(const Pose& pose) {
  Vec3 forward = pose.look - pose.eye;
  if (forward.Length() < 1e-4f) return;
  transform().SetPosition(pose.eye);
  transform().SetRotation(Quat::LookRotation(forward.Normalized(), pose.up));
}

// The ears ride with the camera, so a run that is only heard still needs it placed.
void ChaseCamera::Awake() {
  TickOnlyIfSeenOrHeard();
}

void ChaseCamera::LateUpdate() {
  // A camera not in use waits, and starts from its view's pose when it comes on.
  const auto* camera = gameObject().GetComponent<Camera>();
  if (!target || (camera && !camera->isActiveAndEnabled())) {
    placed_ = false;
    return;
  }
  const float dt = engine().time().deltaTime;
  const Transform& t = target->transform();
  Pose pose;
  switch (view) {
    case View::Chase:
      pose = Unblocked(ChasePose(dt), dt);
      break;
    case View::Cockpit:
      pose.eye = t.TransformPoint(cockpit);
      pose.look = pose.eye + t.forward() * 20 - Vec3{0, 1.5f, 0};
      pose.up = t.up();
      break;
    case View::TopDown:
      pose.eye = t.position() + Vec3{0, topDownHeight, 0} - Along(HeadingOf(t.forward())) * 6;
      pose.look = t.position();
      pose.up = Along(HeadingOf(t.forward()));
      break;
    case View::Framing: {
      const Vec3 side = t.right() * 0.8f + t.forward() * 0.45f;
      pose.eye = t.position() + side.Normalized() * 15 + Vec3{0, 4.5f, 0};
      pose.look = t.position() + Vec3{0, 1.5f, 0};
      pose = Unblocked(pose, dt);
      break;
    }
  }
  placed_ = true;
  Place(pose);
}

}  // namespace platform
