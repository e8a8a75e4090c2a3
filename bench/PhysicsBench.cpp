// Cost of one physics tick: a street with buildings and zones, 20 moving bodies, with and
// without the player's bus driving among them; and of carving a city's walkable surface.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/AllocationCount.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace platform;
using bench::AllocationCount;

// Street's cars and the zones and crates of BM_TriggerStaysTick share this count. Two benchmark
// names spell out the 20, so change them together.
constexpr int kBodies = 20;

// Build fills the scene before the constructor returns. The bodies are plain pointers to
// components in the engine's scene, so they may be used only while the engine lives and the cars
// stay in it.
struct Street {
  Engine engine;
  std::vector<Rigidbody*> bodies;

  Street() {
    Scene& scene = engine.activeScene();
    engine.Build([&] {
      scene.CreateObject("Road").AddComponent<MeshCollider>().AddQuad(-200, -200, 200, 200);
      for (int i = 0; i < 10; ++i) {
        GameObject& house = scene.CreateObject("House");
        // Houses stand from x -90 to 90, with 8 m between neighbours. They span z 34 to 46, clear
        // of the cars' starting lanes.
        house.transform().SetPosition({-90.0f + 20 * i, 5, 40});
        house.AddComponent<BoxCollider>().size = {12, 10, 12};
      }
      for (int i = 0; i < 5; ++i) {
        GameObject& zone = scene.CreateObject("Zone");
        // Zones reach from z -4 to 4, so the cars in the z 0 lane run through them while the z 12
        // lane stays clear.
        zone.transform().SetPosition({-40.0f + 20 * i, 1, 0});
        auto& box = zone.AddComponent<BoxCollider>();
        box.size = {8, 2, 8};
        box.isTrigger = true;
      }
      for (int i = 0; i < kBodies; ++i) {
        GameObject& car = scene.CreateObject("Car");
        // Cars start 5 m apart in x and cycle through three lanes: car 7 stands at x -15, z 6.
        car.transform().SetPosition({-50.0f + 5 * i, 1, static_cast<float>(i % 3) * 6});
        car.SetTag("TrafficCar");
        auto& rb = car.AddComponent<Rigidbody>();
        rb.mass = 1200;
        // Cars 0, 4, 8, 12 and 16 get spheres and the other 15 boxes, so the tick meets both
        // shapes.
        if (i % 4 == 0)
          car.AddComponent<SphereCollider>().radius = 1;
        else
          car.AddComponent<BoxCollider>().size = {2, 1.5f, 4};
        bodies.push_back(&rb);
      }
    });
  }
  // Keeps the traffic moving back and forth across the zones.
  void Push(long tick) {
    // The direction flips every 100 ticks: 0 to 99 drive towards +x, 100 to 199 back. Speeds run
    // from 4 to 8, so cars close up on one another instead of moving as one block.
    float dir = (tick / 100) % 2 == 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->SetVelocity({dir * (4.0f + static_cast<float>(i % 5)), 0, 0});
  }
};

void BM_PhysicsStep20Bodies(benchmark::State& state) {
  Street street;
  // Two frames run before the loop, so their cost stays out of the timing.
  street.engine.RunFrames(2);
  auto& world = street.engine.system<PhysicsWorld>();
  long tick = 0;
  for (auto _ : state) {
    // A push renews the speed lost to contacts. As 25 divides 100, each reversal takes effect on
    // the very tick it is due.
    if (tick % 25 == 0) street.Push(tick);
    world.PhysicsStep(0.02f);
    ++tick;
  }
  // Read after the loop, so this is the pair count at the last tick and not an average.
  state.counters["pairs"] = static_cast<double>(world.pairCount());
}
BENCHMARK(BM_PhysicsStep20Bodies)->Unit(benchmark::kMicrosecond);

// A full frame (60 per second, so 5 physics ticks in 6 frames) with the bus driving a circle.
void BM_FrameWithBusAnd20Bodies(benchmark::State& state) {
  Street street;
  VehicleController* bus = nullptr;
  street.engine.Build([&] {
    GameObject& o = street.engine.activeScene().CreateObject("Bus");
    // Well away from the traffic: at 11.5 m long, the bus starts between z -65.75 and -54.25.
    o.transform().SetPosition({0, 0, -60});
    auto& rb = o.AddComponent<Rigidbody>();
    rb.mass = 12000;
    rb.centerOfMass = {0, 0.7f, 0};
    auto& body = o.AddComponent<BoxCollider>();
    body.size = {2.5f, 2.6f, 11.5f};
    // Half the height is 1.3, so the box's underside sits 0.6 above the bus's origin.
    body.center = {0, 1.9f, 0};
    bus = &o.AddComponent<VehicleController>();
  });
  VehicleInput in;
  in.throttle = 0.15f;
  in.steer = 0.5f;
  // Throttle and steering are set once and held for the whole run, which gives the circle.
  bus->SetInput(in);
  street.engine.RunFrames(2);
  long frame = 0;
  for (auto _ : state) {
    // Here Push is given frames, not ticks. It runs at 0, 30, 60 and 90 with one direction, and
    // first reverses at 120, the first multiple of 30 past 100.
    if (frame % 30 == 0) street.Push(frame);
    street.engine.Step();
    ++frame;
  }
  state.counters["busKmh"] = bus->speed();
}
BENCHMARK(BM_FrameWithBusAnd20Bodies)->Unit(benchmark::kMicrosecond);

// Trigger-pair bookkeeping in steady state: 20 bodies resting in 20 zones report a stay each
// every tick. Counts the heap allocations of the ticks (ours through operator new, Bullet's
// through its own allocator); the goal is none.
std::size_t g_bulletAllocations = 0;
// Counts calls, not bytes. The memory comes from malloc because std::free is installed as its
// partner.
void* CountedBulletAlloc(std::size_t size) {
  ++g_bulletAllocations;
  return std::malloc(size);
}

struct StayCounter : Component {
  long stays = 0;
  void OnTriggerStay(Collider& /*other*/) override { ++stays; }
};

void BM_TriggerStaysTick(benchmark::State& state) {
  // Installed before the engine exists, so that what Bullet allocates for this world is taken and
  // given back through a matching pair.
  btAlignedAllocSetCustom(&CountedBulletAlloc, &std::free);
  Engine engine;
  Scene& scene = engine.activeScene();
  StayCounter* counter = nullptr;
  engine.Build([&] {
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    // The top face lies at y 0: the centre at -0.5 plus half the height of 1.
    ground.AddComponent<BoxCollider>().size = {400, 1, 400};
    for (int i = 0; i < kBodies; ++i) {
      // Spots run from x -95 to 95. Zones 6 m wide at 10 m spacing leave 4 m gaps, so a crate
      // rests in its own zone alone.
      const float x = -95.0f + 10 * static_cast<float>(i);
      GameObject& zone = scene.CreateObject("Zone");
      zone.transform().SetPosition({x, 1, 0});
      auto& box = zone.AddComponent<BoxCollider>();
      box.size = {6, 2, 6};
      box.isTrigger = true;
      GameObject& crate = scene.CreateObject("Crate");
      crate.transform().SetPosition({x, 0.5f, 0});
      crate.AddComponent<Rigidbody>();
      crate.AddComponent<BoxCollider>();
    }
    counter = &scene.CreateObject("Counter").AddComponent<StayCounter>();
  });
  auto& world = engine.system<PhysicsWorld>();
  for (int i = 0; i < 100; ++i) world.PhysicsStep(0.02f);  // settle, and let the lists grow
  // Both counters run on from earlier work, so the results are differences from these marks.
  const std::size_t ours = AllocationCount(), bullets = g_bulletAllocations;
  long ticks = 0;
  for (auto _ : state) {
    world.PhysicsStep(0.02f);
    ++ticks;
  }
  // A floating divisor keeps rare allocations visible: 3 in 1000 ticks show as 0.003, not 0.
  const double n = static_cast<double>(ticks);
  state.counters["pairs"] = static_cast<double>(world.pairCount());
  state.counters["allocs_per_tick"] = static_cast<double>(AllocationCount() - ours) / n;
  state.counters["bullet_allocs_per_tick"] = static_cast<double>(g_bulletAllocations - bullets) / n;
  benchmark::DoNotOptimize(counter->stays);
  // Null for both puts Bullet's default allocator back, so later benchmarks are not counted.
  btAlignedAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_TriggerStaysTick)->Unit(benchmark::kMicrosecond);

// A 400 m square of streets around a 10 x 10 grid of 30 m blocks, carved afresh each time
// (shifted by a millimetre, so the build cache never answers).
void BM_NavMeshBuildCityGrid(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.activeScene();
  GameObject& city = scene.CreateObject("City");
  NavMeshSurface* surface = nullptr;
  engine.Build([&] {
    surface = &city.AddComponent<NavMeshSurface>();
    surface->buildOnAwake = false;
    // Streets and blocks are children of the city, so one move of the city shifts all the geometry
    // together.
    scene.CreateObject("Streets", &city).AddComponent<MeshCollider>().AddQuad(-200, -200, 200, 200);
    for (int i = 0; i < 100; ++i) {
      GameObject& block = scene.CreateObject("Block", &city);
      // The column is i % 10 and the row i / 10: block 37 is centred at x 100, z -60. Centres 40 m
      // apart leave streets 10 m wide between the 30 m blocks.
      block.transform().SetPosition({-180.0f + 40 * static_cast<float>(i % 10), 8,
                                     -180.0f + 40 * static_cast<float>(i / 10)});
      block.AddComponent<BoxCollider>().size = {30, 16, 30};
    }
  });
  float shift = 0;
  for (auto _ : state) {
    // The shift adds up instead of alternating, so no position comes back from an earlier pass.
    shift += 0.001f;
    city.transform().SetPosition({shift, 0, 0});
    benchmark::DoNotOptimize(surface->BuildNavMesh());
  }
  state.counters["builds"] = static_cast<double>(NavigationSystem::buildsDone());
}
BENCHMARK(BM_NavMeshBuildCityGrid)->Unit(benchmark::kMillisecond);

}  // namespace
