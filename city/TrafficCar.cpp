/*
 * Each fixed step measures the gap to the nearest thing ahead, turns that gap and a stop line into
 * a wanted speed, moves speed_ toward it and carries position_ along the lane. position_ is the
 * car's own record of where it is: the other cars read it through the shared driving list, and the
 * body or transform is written from it. OnEnable must run first, since it finds the body and joins
 * that list. A lane of fewer than two points leaves the car standing.
 */
#include "city/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "bus/RCC_Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::Vec3;

float Flat(Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}
float FlatDot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.z * b.z;
}
constexpr float kLaneHalfWidth = 2.5f;
constexpr float kBusHalfLength = 6;

}  // namespace

void TrafficCar::PlaceAt(int index) {
  if (lane.size() < 2) return;
  index = std::clamp(index, 0, static_cast<int>(lane.size()) - 1);
  position_ = lane[static_cast<std::size_t>(index)];
  nextPoint = Next(index);
  const Vec3 ahead = lane[static_cast<std::size_t>(nextPoint)] - position_;
  transform().SetPosition(position_);
  transform().SetRotation(platform::Quat::LookRotation({ahead.x, 0, ahead.z}));
  if (body_) {
    body_->MovePosition(position_);
    body_->MoveRotation(transform().rotation());
  }
  speed_ = 0;
  waited_ = 0;
}

void TrafficCar::OnEnable() {
  body_ = gameObject().GetComponent<platform::Rigidbody>();
  position_ = transform().position();
  driving.emplace_back(this);
}

void TrafficCar::OnDisable() {
  // Drops dead handles along with this car, so the list doesn't fill up with cars that are gone.
  std::erase_if(driving, [this](const platform::Handle<TrafficCar>& car) {
    return !car || car.get() == this;
  });
}

float TrafficCar::FreeRoadAhead() const {
  const Vec3 forward = transform().forward();
  float gap = 1e9f;
  auto consider = [&](Vec3 at, float otherHalf) {
    const Vec3 rel = at - position_;
    const float ahead = FlatDot(rel, forward);
    const float side = std::fabs(rel.x * forward.z - rel.z * forward.x);
    // Counts only what is in front and within 3 m to either side. The gap runs from bumper to
    // bumper: a default car whose centre is 20 m ahead leaves 20 - 2.25 - 2.25 = 15.5 m. With
    // nothing ahead the gap stays at 1e9.
    if (ahead > 0 && side < kLaneHalfWidth + 0.5f)
      gap = std::min(gap, ahead - otherHalf - halfLength);
  };
  if (RCC_Modifier::Instance)
    consider(RCC_Modifier::Instance->transform().position(), kBusHalfLength);
  for (const auto& car : driving)
    if (car && car.get() != this) consider(car->position_, car->halfLength);
  return gap;
}

// Someone is in the way for good (a crossing standoff): the car clears the street by taking
// up its loop again at the point farthest from the bus.
void TrafficCar::LeaveStandoff() {
  if (!RCC_Modifier::Instance) return;
  const Vec3 bus = RCC_Modifier::Instance->transform().position();
  int farthest = 0;
  for (std::size_t i = 0; i < lane.size(); ++i)
    if (Flat(lane[i] - bus) > Flat(lane[static_cast<std::size_t>(farthest)] - bus))
      farthest = static_cast<int>(i);
  PlaceAt(farthest);
  heldFor_ = 0;
}

void TrafficCar::FixedUpdate() {
  if (lane.size() < 2) return;
  const float dt = engine().time().fixedDeltaTime;
  const Vec3 target = lane[static_cast<std::size_t>(nextPoint)];
  const float toGo = Flat(target - position_);
  const bool stopLine = nextPoint < static_cast<int>(junctionAt.size()) &&
                        junctionAt[static_cast<std::size_t>(nextPoint)];
  // Brakes so as to stand keepDistance behind whatever is ahead, and on the stop line.
  const float gap = FreeRoadAhead();
  const float braking = 2 * acceleration;
  // Counts unbroken waiting only; one step with a wider gap sets it back to zero.
  heldFor_ = gap < keepDistance + 0.5f ? heldFor_ + dt : 0;
  if (heldFor_ > giveUpAfter) return LeaveStandoff();
  // The highest speed from which braking can still stop in the room left. By default braking is 6,
  // so a 14 m gap leaves 6 m and gives sqrt(2 * 6 * 6), about 8.5 m/s, just under cruising speed.
  float wanted = std::min(cruiseSpeed, std::sqrt(2 * braking * std::max(0.0f, gap - keepDistance)));
  if (stopLine && waited_ < junctionWait)
    wanted = std::min(wanted, std::sqrt(2 * braking * std::max(0.0f, toGo - 0.5f)));
  speed_ = wanted > speed_ ? std::min(wanted, speed_ + acceleration * dt)
                           : std::max(wanted, speed_ - braking * dt);

  // The braking above aims half a metre short of the line, inside this 1 m window. Once waited_
  // reaches junctionWait both stop-line tests fail and the car drives on.
  if (stopLine && toGo < 1 && waited_ < junctionWait) {
    speed_ = 0;
    waited_ += dt;
    return;
  }
  float step = speed_ * dt;
  if (step >= toGo) {
    position_ = target;
    // What is left of the step is spent toward the next point, so passing a point costs no
    // distance.
    step -= toGo;
    nextPoint = Next(nextPoint);
    waited_ = 0;
  }
  const Vec3 ahead = lane[static_cast<std::size_t>(nextPoint)] - position_;
  const float length = Flat(ahead);
  // Divides by the flat length but scales the whole vector, so the height follows the road's
  // slope. Coinciding points are skipped to avoid dividing by zero.
  if (length > 1e-3f) position_ += ahead * (std::min(step, length) / length);
  // A body moves its object: setting both would do the same work twice.
  if (length > 1e-3f) {
    const platform::Quat facing = platform::Quat::LookRotation({ahead.x, 0, ahead.z});
    if (body_)
      body_->MoveRotation(facing);
    else
      transform().SetRotation(facing);
  }
  if (body_)
    body_->MovePosition(position_);
  else
    transform().SetPosition(position_);
}
