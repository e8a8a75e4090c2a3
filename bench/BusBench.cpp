// Cost of a headless frame of the route fixture level (the bus circling, 40 passengers walking
// on the pavement, 20 traffic bodies shuttling), next to the cost of the Bullet step alone for
// the same world. The second benchmark reports the engine's overhead as a ratio:
// frame / (Bullet step × physics ticks per frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/bus/RouteLevel.h"

#include <btBulletDynamicsCommon.h>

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
      plaza.transform().SetPosition({0, -0.02f, 0});
      plaza.AddComponent<platform::MeshCollider>().AddQuad(-300, -300, 300, 300);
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

void BM_FixtureLevelBulletStepOnly(benchmark::State& state) {
  World world;
  btDiscreteDynamicsWorld& bullet = world.engine->system<platform::PhysicsWorld>().bullet();
  for (auto _ : state) bullet.stepSimulation(0.02f, 0, 0.02f);
}

// Times both in one run and reports them side by side, with the ratio.
void BM_EngineOverheadRatio(benchmark::State& state) {
  World framed, bare;
  btDiscreteDynamicsWorld& bullet = bare.engine->system<platform::PhysicsWorld>().bullet();
  using Clock = std::chrono::steady_clock;
  const int frames = 600;  // ten seconds of play, 500 physics ticks
  double frameNs = 0, stepNs = 0;
  long ticks = 0;
  for (auto _ : state) {
    const long before = framed.engine->time().physicsTicks;
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) framed.engine->Step();
    auto t1 = Clock::now();
    const long stepped = framed.engine->time().physicsTicks - before;
    for (long i = 0; i < stepped; ++i) bullet.stepSimulation(0.02f, 0, 0.02f);
    auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    stepNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ticks += stepped;
  }
  const double n = static_cast<double>(state.iterations()) * frames;
  state.counters["frame_us"] = frameNs / n / 1000;
  state.counters["bullet_step_us"] = stepNs / static_cast<double>(ticks) / 1000;
  state.counters["bullet_per_frame_us"] = stepNs / n / 1000;
  state.counters["overhead_ratio"] = frameNs / stepNs;
}

BENCHMARK(BM_FixtureLevelFrame);
BENCHMARK(BM_FixtureLevelBulletStepOnly);
BENCHMARK(BM_EngineOverheadRatio)->Unit(benchmark::kMillisecond);

}  // namespace
