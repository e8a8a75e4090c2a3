// Cost of a headless frame of the route test fixture's level (the bus circling, 40 passengers
// walking on the pavement, 20 dynamic traffic bodies shuttling): no city, no buildings. The
// shipped level against bare Bullet is LevelFrameBench's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "tests/bus/RouteLevel.h"

namespace {

constexpr int kPassengers = 40;
constexpr int kTraffic = 20;

// A traffic body shuttling along the far lane, turning about every few seconds.
struct Shuttle : platform::Component {
  float pace = 8;  // m/s
  float period = 4;
  void FixedUpdate() override {
    auto* body = gameObject().GetComponent<platform::Rigidbody>();
    const double t = engine().time().fixedTime + phase;
    const float way = std::fmod(t, 2.0 * period) < period ? 1.0f : -1.0f;
    platform::Vec3 v = body->velocity();
    body->SetVelocity({0, v.y, way * pace});
  }
  double phase = 0;
};

// A passenger strolling up and down the pavement while it waits.
struct Stroller : platform::Component {
  float leg = 6;  // metres each way
  platform::Vec3 home;
  bool out = false;
  void Start() override {
    home = transform().position();
    InvokeRepeating([this] { Turn(); }, 0, 3);
  }
  void Turn() {
    auto* agent = gameObject().GetComponent<platform::NavMeshAgent>();
    agent->speed = 1.5f;
    out = !out;
    agent->SetDestination(home + platform::Vec3{0, 0, out ? leg : 0});
  }
};

// Keeps the bus circling at town pace on the open plaza.
struct Circler : platform::Component {
  float pace = 15;  // km/h
  void FixedUpdate() override {
    auto* bus = gameObject().GetComponent<platform::VehicleController>();
    platform::VehicleInput in;
    in.throttle = bus->speed() < pace ? 0.3f : 0;
    in.steer = 1;
    bus->SetInput(in);
  }
};

struct World {
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  bustest::RouteLevel route;

  World() {
    platform::Log::SetTerminalLevel(platform::LogLevel::Error);
    route.Build(*engine, kPassengers);
    engine->Build([&] {
      // Open ground beyond the street, so the circling bus never runs out of road.
      auto& plaza = engine->activeScene().CreateObject("Plaza");
      auto& ground = plaza.AddComponent<platform::MeshCollider>();
      const float w = bustest::RouteLevel::kStreetHalfWidth,
                  end = bustest::RouteLevel::kStreetLength;
      ground.AddQuad(-300, -300, -w, 400);
      ground.AddQuad(w, -300, 300, 400);
      ground.AddQuad(-w, -300, w, -20);
      ground.AddQuad(-w, end, w, 400);
      route.bus->AddComponent<Circler>();
      for (int i = 0; i < kTraffic; ++i) {
        auto& car = engine->activeScene().CreateObject("Car" + std::to_string(i));
        car.SetTag("TrafficCar");
        car.transform().SetPosition({-11, 1.2f, 20.0f + 14.0f * static_cast<float>(i)});
        auto& body = car.AddComponent<platform::Rigidbody>();
        body.mass = 1400;
        body.friction = 0.1f;
        car.AddComponent<platform::BoxCollider>().size = {1.9f, 1.5f, 4.4f};
        car.AddComponent<Shuttle>().phase = 0.7 * i;
      }
      for (auto* p : route.passengers) p->gameObject().AddComponent<Stroller>();
    });
    route.hub->PathObject->SetActive(true);
    engine->RunFor(3);
  }
};

void BM_FixtureLevelFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.engine->Step();
  const auto& t = world.engine->time();
  state.counters["bus_kmh"] = world.route.vehicle->speed();
  state.counters["ticks_per_frame"] = static_cast<double>(t.physicsTicks) / t.frameCount;
}

BENCHMARK(BM_FixtureLevelFrame);

}  // namespace
