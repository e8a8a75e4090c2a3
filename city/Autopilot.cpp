#include "city/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "bus/BusStopTrigger.h"
#include "bus/FuelStation.h"
#include "bus/NaveMeshLineRendererPath.h"
#include "bus/PassengerAI.h"
#include "bus/RCC_Modifier.h"
#include "bus/WashPoint.h"
#include "city/TrafficCar.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "state/GameConfiguration.h"

namespace {

using platform::Vec3;

constexpr float kPi = 3.14159265f;
constexpr float kWheelbase = 5.9f;
constexpr float kRearAxle = 2.9f;  // m behind the bus's origin
constexpr float kBusHalfLength = 6;
constexpr float kStanding = 0.5f;       // km/h
constexpr float kClearZoneAhead = 25;   // m
constexpr double kWashStartWait = 3;    // s standing in the bay before the wash counts as refused
constexpr float kBackOutDistance = 18;  // m: the whole bus out of the bay
constexpr int kFuelBayPrice = 100;      // coins, the bus controller's refill
constexpr double kVideoWait = 3;        // s between two asks for a video
constexpr int kVideoTries = 3;          // videos asked for coins before paid services are declined
constexpr const char* kDoorButton = "Canvas/HUD/Controls/DoorButton";

float Flat(Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}
float FlatDot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.z * b.z;
}
// Sine of the angle from `a` to `b`, positive when `b` lies to the right.
float RightOf(Vec3 a, Vec3 b) {
  return (a.z * b.x - a.x * b.z) / std::max(1e-4f, Flat(a) * Flat(b));
}

// The screens a player answers, and the control tapped on each.
struct ScreenAnswer {
  const char* screen;
  const char* control;
};
constexpr ScreenAnswer kAnswers[] = {
    // Screens over an offer come first.
    {"Canvas/WatchVideoScreen", "Canvas/WatchVideoScreen/PayButton"},
    {"Canvas/LowCoinsScreen", "Canvas/LowCoinsScreen/CloseButton"},
    {"Canvas/ObjectiveScreen", "Canvas/ObjectiveScreen/OkButton"},
    // The first hint, the pedal's, moves on as the bus drives away.
    {"Canvas/Tutorial/Step2", "Canvas/Tutorial/Step2"},
    {"Canvas/Tutorial/Step3", "Canvas/Tutorial/Step3"},
    {"Canvas/FuelParkingScreen", "Canvas/FuelParkingScreen/PayButton"},
    {"Canvas/FuelFullScreen", "Canvas/FuelFullScreen/OkButton"},
    {"Canvas/LowFuelScreen", "Canvas/LowFuelScreen/PayButton"},
    {"Canvas/HUD/HelpButton", "Canvas/HUD/HelpButton"},
    {"Canvas/FuelBuyScreen", "Canvas/FuelBuyScreen/PayButton"},
    {"Canvas/WashServiceScreen", "Canvas/WashServiceScreen/PayButton"},
};

// What the route offers (coins, fuel, a wash), as against the level's own screens and hints.
bool IsOffer(const std::string& screen) {
  return screen != "Canvas/ObjectiveScreen" && !screen.starts_with("Canvas/Tutorial/");
}

// Stands still; in reverse the throttle is the pedal that brakes.
platform::VehicleInput Hold(const platform::VehicleController& bus) {
  platform::VehicleInput in;
  in.handbrake = bus.speed() < kStanding;
  if (in.handbrake) return in;
  (bus.currentGear() < 0 ? in.throttle : in.brake) = 1;
  return in;
}

}  // namespace

// A service screen that comes up again while the paid service runs is declined, not paid
// twice; so is the fuel-bay offer without the coins for it (the tank is filled elsewhere), and
// every paid offer once videos have not brought the coins.
bool Autopilot::Declines(const std::string& screen) const {
  const bool broke = videoTries_ >= kVideoTries;
  if (screen == "Canvas/WatchVideoScreen") return broke;
  if (screen == "Canvas/FuelParkingScreen")
    return GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey) < kFuelBayPrice;
  if (screen == "Canvas/WashServiceScreen")
    return broke || (WashPoint::instance && WashPoint::instance->isPlayer);
  if (screen != "Canvas/FuelBuyScreen") return false;
  const platform::GameObject* station =
      RCC_Modifier::Instance ? RCC_Modifier::Instance->fuelStation.get() : nullptr;
  const auto* fuel = station ? station->GetComponent<FuelStation>() : nullptr;
  return broke || (fuel && fuel->isPlayer);
}

const RouteLeg* Autopilot::CurrentLeg() {
  if (!route_) route_ = engine().FindObjectOfType<CityRoute>();
  if (!route_ || leg_ >= static_cast<int>(route_->legs.size())) return nullptr;
  return &route_->legs[static_cast<std::size_t>(leg_)];
}

bool Autopilot::TapScreens(DriverFrame& frame) {
  const double now = engine().time().time;
  bool answering = false;
  if (screens_.empty())
    for (const auto& answer : kAnswers) screens_.emplace_back(engine().Find(answer.screen, true));
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    const ScreenAnswer& answer = kAnswers[i];
    const platform::GameObject* screen = screens_[i].get();
    if (!screen || !screen->activeInHierarchy()) continue;
    answering = true;
    if (!answersOffers && IsOffer(answer.screen)) break;
    if (now - lastTap_ < tapInterval) break;
    const bool declined = Declines(answer.screen);
    const bool video = !declined && answer.screen == std::string("Canvas/WatchVideoScreen");
    if (video && now - lastVideo_ < kVideoWait) break;  // an ad may still be loading
    frame.taps.push_back(declined ? std::string(answer.screen) + "/CloseButton" : answer.control);
    if (video) {
      ++videoTries_;
      lastVideo_ = now;
    }
    lastTap_ = now;
    break;
  }
  return answering;
}

void Autopilot::NextLeg() {
  if (const RouteLeg* leg = CurrentLeg()) justServed_ = leg->place;
  ++leg_;
  servingSince_ = -1;
  sawService_ = false;
  retriedWash_ = false;
  reversing_ = false;
}

Autopilot::Course Autopilot::CourseTo(const platform::GameObject& place) const {
  Course course;
  const Vec3 from = transform().position();
  course.points.push_back(from);
  const RCC_Modifier* hub = RCC_Modifier::Instance.get();
  const platform::GameObject* line = hub ? hub->PathObject.get() : nullptr;
  const auto* guide = line ? line->GetComponent<NaveMeshLineRendererPath>() : nullptr;
  const auto* drawn = line ? line->GetComponent<platform::LineRenderer>() : nullptr;
  if (guide && drawn && guide->StopPoint.get() == &place && drawn->positionCount() >= 2) {
    const auto& points = drawn->positions();
    course.points.insert(course.points.end(), points.begin() + 1, points.end());
  } else if (justServed_ && Flat(justServed_->transform().position() - from) < kClearZoneAhead) {
    // Still in the zone just served: the guidance moves on once the bus leaves it ahead.
    course.points.push_back(from + transform().forward() * kClearZoneAhead);
  } else {
    course.points.push_back(place.transform().position());
  }
  for (std::size_t i = 1; i < course.points.size(); ++i)
    course.length += Flat(course.points[i] - course.points[i - 1]);
  return course;
}

float Autopilot::ClearRoadAhead() const {
  const Vec3 at = transform().position();
  const Vec3 forward = transform().forward();
  float gap = 1e9f;
  for (const auto& car : TrafficCar::driving) {
    if (!car) continue;
    const Vec3 rel = car->transform().position() - at;
    const float ahead = FlatDot(rel, forward);
    const float side = std::fabs(rel.x * forward.z - rel.z * forward.x);
    if (ahead > 0 && side < 3.2f) gap = std::min(gap, ahead - kBusHalfLength - car->halfLength);
  }
  return gap;
}

platform::VehicleInput Autopilot::Drive(const Course& course, bool stopAtEnd) const {
  const float speed = bus_->speed();
  const Vec3 forward = transform().forward();
  const Vec3 rear = transform().position() - forward * kRearAxle;

  // The aim point: a stretch ahead along the course, longer at speed.
  const float lookAhead = std::clamp(5 + speed / 3.6f * 0.9f, 7.0f, 15.0f);
  Vec3 aim = course.points.back();
  float walked = 0, cornerAt = 1e9f, cornerTurn = 0;
  for (std::size_t i = 1; i < course.points.size(); ++i) {
    const Vec3 a = course.points[i - 1], b = course.points[i];
    const float length = Flat(b - a);
    if (walked + length >= lookAhead && aim == course.points.back() && length > 1e-3f)
      aim = a + (b - a) * ((lookAhead - walked) / length);
    walked += length;
    if (i + 1 < course.points.size() && cornerAt > 1e8f) {
      const float turn =
          std::fabs(std::asin(std::clamp(RightOf(b - a, course.points[i + 1] - b), -1.0f, 1.0f)));
      if (turn > 0.4f) {
        cornerAt = walked;
        cornerTurn = turn;
      }
    }
  }
  // Pure pursuit from the rear axle.
  const Vec3 toAim = aim - rear;
  const float reach = std::max(1.0f, Flat(toAim));
  const float curvature = 2 * RightOf(forward, toAim) / reach;
  const float wheelDeg = std::atan(kWheelbase * curvature) * 180 / kPi;
  const float share = std::min(1.0f, speed / std::max(1.0f, bus_->maxSpeed));
  const float lock =
      bus_->maxSteerAngle - (bus_->maxSteerAngle - bus_->highSpeedSteerAngle) * share;

  platform::VehicleInput in;
  in.steer = std::clamp(wheelDeg / lock, -1.0f, 1.0f);

  auto stopWithin = [&](float metres) {
    return std::sqrt(2 * approachBraking * std::max(0.0f, metres)) * 3.6f;
  };
  float wanted = cruiseSpeed;
  if (cornerTurn > 0) wanted = std::min(wanted, cornerSpeed + stopWithin(cornerAt));
  if (std::fabs(in.steer) > 0.6f) wanted = std::min(wanted, cornerSpeed);
  if (stopAtEnd) wanted = std::min(wanted, stopWithin(course.length - 1));
  wanted = std::min(wanted, stopWithin(ClearRoadAhead() - 4));

  if (wanted < 1 && speed < 1.5f) return Hold(*bus_);
  if (speed < wanted)
    in.throttle = std::clamp((wanted - speed) / 8, 0.15f, 1.0f);
  else if (speed > wanted + 1)
    in.brake = std::clamp((speed - wanted) / 8, 0.1f, 1.0f);
  return in;
}

void Autopilot::Serve(const RouteLeg& leg, float distance, DriverFrame& frame) {
  const double now = engine().time().time;
  const bool standing = bus_->speed() < kStanding && distance < 4;
  if (standing && servingSince_ < 0) servingSince_ = now;
  const double stood = servingSince_ < 0 ? 0 : now - servingSince_;
  RCC_Modifier* hub = RCC_Modifier::Instance.get();
  platform::GameObject& place = *leg.place;
  auto hold = [&] { frame.input = Hold(*bus_); };

  switch (leg.kind) {
    case LegKind::Stop: {
      auto* stop = place.GetComponent<BusStopTrigger>();
      if (!stop || !hub) return NextLeg();
      if (!stop->isBusArrived && !sawService_) return;
      hold();
      if (!sawService_) {
        if (bus_->speed() >= kStanding) return;
        if (!hub->DoorOpened) frame.taps.push_back(kDoorButton);
        sawService_ = true;
        servingSince_ = now;
        return;
      }
      const bool boarded =
          std::all_of(stop->Passengers.begin(), stop->Passengers.end(),
                      [](const platform::Handle<PassengerAI>& p) {
                        return !p || p->onBus || !p->gameObject().activeInHierarchy();
                      });
      if (!boarded && stood < boardingPatience) return;
      if (hub->DoorOpened) {
        if (now - lastTap_ >= tapInterval) {
          frame.taps.push_back(kDoorButton);
          lastTap_ = now;
        }
        return;
      }
      return NextLeg();
    }
    case LegKind::Terminal:
      return;
    case LegKind::FuelStation: {
      auto* station = place.GetComponent<FuelStation>();
      if (servingSince_ >= 0) hold();
      if (station && station->isPlayer) sawService_ = true;
      if ((sawService_ && station && !station->isPlayer) || stood > servicePatience) NextLeg();
      return;
    }
    case LegKind::FuelParking:
      if (servingSince_ >= 0) hold();
      if (sawService_ || stood > servicePatience) NextLeg();
      return;
    case LegKind::WashPoint:
      if (ComeBackToWash(place, stood, frame)) return;
      if (servingSince_ >= 0) hold();
      if (!place.activeInHierarchy() || stood > servicePatience) NextLeg();
      return;
  }
}

// A first visit without the coins for it washes nothing, and the wash point only offers its
// paid wash once the bus has left it: back out of the bay and drive in again.
bool Autopilot::ComeBackToWash(const platform::GameObject& place, double stood,
                               DriverFrame& frame) {
  const auto* wash = place.GetComponent<WashPoint>();
  if (!wash || retriedWash_) return false;
  if (!reversing_) {
    if (stood < kWashStartWait || wash->isPlayer || wash->washProgress > 0) return false;
    reversing_ = true;
    reverseFrom_ = transform().position();
  }
  if (Flat(transform().position() - reverseFrom_) < kBackOutDistance) {
    frame.input = {};
    frame.input.brake = 0.6f;  // held at a stand it selects reverse, then drives back
    return true;
  }
  frame.input = Hold(*bus_);
  if (bus_->speed() >= kStanding) return true;
  reversing_ = false;
  retriedWash_ = true;
  servingSince_ = -1;
  return true;
}

void Autopilot::Update() {
  if (!bus_) bus_ = gameObject().GetComponent<platform::VehicleController>();
  if (!bus_) return;
  DriverFrame frame;
  const bool answering = !GameManager::GameOver && TapScreens(frame);
  const platform::Rigidbody* body = bus_->rigidbody();
  const bool frozen = body && body->isKinematic;
  const RouteLeg* leg = CurrentLeg();
  if (leg && frozen && leg->kind == LegKind::FuelParking) sawService_ = true;

  if (GameManager::GameOver || answering || frozen || !leg || !leg->place) {
    frame.input = Hold(*bus_);
  } else {
    const Course course = CourseTo(*leg->place);
    const bool passThrough = leg->kind == LegKind::Terminal;
    frame.input = Drive(course, !passThrough);
    Serve(*leg, course.length, frame);
  }
  if (onFrame) onFrame(frame);
  ApplyDriverFrame(engine(), *bus_, frame);
}
