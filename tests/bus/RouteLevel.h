// A small level built in code for driving tests and the benchmark: a straight street with
// bus stops along it (passengers waiting on the pavement at the first), a terminal stop, the
// guidance line, and the bus on its wheels at the start.
#pragma once

#include <string>
#include <vector>

#include "bus/BusHandler.h"
#include "bus/BusStopTrigger.h"
#include "bus/ItemTrigger.h"
#include "bus/NaveMeshLineRendererPath.h"
#include "bus/PassengerAI.h"
#include "bus/RCC_Modifier.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"

namespace bustest {

struct RouteLevel {
  static constexpr float kStreetHalfWidth = 15;
  static constexpr float kStreetLength = 340;
  static constexpr float kPavementX = 8;  // where passengers wait, right of the bus

  GameManager* level = nullptr;
  platform::GameObject* bus = nullptr;
  platform::VehicleController* vehicle = nullptr;
  RCC_Modifier* hub = nullptr;
  NaveMeshLineRendererPath* guide = nullptr;
  std::vector<BusStopTrigger*> stops;  // in route order; the last is the terminal
  std::vector<PassengerAI*> passengers;

  // Stops at these distances along the street; the last is the terminal.
  void Build(platform::Engine& engine, int passengerCount,
             const std::vector<float>& stopsAt = {60, 140, 220, 300}) {
    engine.Build([&] {
      platform::Scene& scene = engine.activeScene();
      BuildStreet(scene);
      BuildLevelController(scene);
      BuildBus(scene);
      BuildGuide(scene);
      for (std::size_t i = 0; i < stopsAt.size(); ++i)
        BuildStop(scene, "Stop" + std::to_string(i), stopsAt[i], i + 1 == stopsAt.size());
      for (std::size_t i = 0; i + 1 < stops.size(); ++i)
        stops[i]->NextPoint = &stops[i + 1]->gameObject();
      stops.front()->isRegisterFirstStop = true;
      for (int i = 0; i < passengerCount; ++i) BuildPassenger(scene, i, stopsAt.front());
    });
  }

 private:
  void BuildStreet(platform::Scene& scene) {
    auto& city = scene.CreateObject("City");
    city.AddComponent<platform::NavMeshSurface>();
    auto& street = scene.CreateObject("Street", &city);
    street.AddComponent<platform::MeshCollider>().AddQuad(-kStreetHalfWidth, -20, kStreetHalfWidth,
                                                          kStreetLength);
  }

  void BuildLevelController(platform::Scene& scene) {
    auto& hud = scene.CreateObject("Level");
    level = &hud.AddComponent<GameManager>();
    level->Gamelevels = {Modes{{}, {GameLevels{}}, {}}};  // one plain level
    level->fuelText = &scene.CreateObject("FuelText", &hud).AddComponent<platform::ui::Label>();
    level->PassengersText =
        &scene.CreateObject("PassengersText", &hud).AddComponent<platform::ui::Label>();
    auto& bar = scene.CreateObject("ParkingBar", &hud);
    level->ParkingBar = &bar.AddComponent<platform::ui::Image>();
    bar.SetActive(false);
    auto& complete = scene.CreateObject("CompleteScreen", &hud);
    complete.SetActive(false);
    level->CompleteScreen = &complete;
  }

  void BuildBus(platform::Scene& scene) {
    bus = &scene.CreateObject("Bus");
    bus->SetTag("Player");
    auto& body = bus->AddComponent<platform::Rigidbody>();
    body.mass = 12000;
    body.centerOfMass = {0, 0.7f, 0};
    auto& shell = bus->AddComponent<platform::BoxCollider>();
    shell.size = {2.5f, 2.6f, 11.5f};
    shell.center = {0, 1.9f, 0};
    bus->AddComponent<platform::Animator>();
    vehicle = &bus->AddComponent<platform::VehicleController>();
    hub = &bus->AddComponent<RCC_Modifier>();
    bus->AddComponent<BusHandler>();
    vehicle->onFuelConsumed.push_back([h = platform::Handle<RCC_Modifier>(hub)] {
      if (h) h->Fuel();
    });
    // The front door, on the kerb side, just inside the body so that arrivals touch it.
    auto& door = scene.CreateObject("Door", bus);
    door.transform().SetLocalPosition({1.1f, 0, 4.5f});
    hub->doors.push_back(door);
  }

  void BuildGuide(platform::Scene& scene) {
    auto& obj = scene.CreateObject("Guide");
    obj.AddComponent<platform::NavMeshAgent>().speed = 0;  // plans only; never walks
    obj.AddComponent<platform::LineRenderer>();
    guide = &obj.AddComponent<NaveMeshLineRendererPath>();
    hub->PathObject = &obj;
  }

  void BuildStop(platform::Scene& scene, const std::string& name, float z, bool terminal) {
    auto& zone = scene.CreateObject(name);
    zone.transform().SetPosition({0, 0, z});
    auto& box = zone.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    box.size = {8, 4, 16};
    auto& stop = zone.AddComponent<BusStopTrigger>();
    stop.isBusTerminal = terminal;
    if (!stops.empty()) stop.previousStop = stops.back();
    stops.push_back(&stop);
  }

  void BuildPassenger(platform::Scene& scene, int index, float stopZ) {
    auto& obj = scene.CreateObject("Passenger" + std::to_string(index));
    obj.SetTag("Passenger");
    const float row = static_cast<float>(index % 8) - 3.5f;
    const float rank = static_cast<float>(index / 8);
    obj.transform().SetPosition({kPavementX + rank, 0, stopZ + row});
    obj.AddComponent<platform::Animator>();
    obj.AddComponent<platform::NavMeshAgent>();
    auto& volume = obj.AddComponent<platform::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.6f, 1.8f, 0.6f};
    volume.center = {0, 0.9f, 0};
    auto& passenger = obj.AddComponent<PassengerAI>();
    passengers.push_back(&passenger);
    stops.front()->Passengers.push_back(&passenger);
    // Boarding first (it is the earlier component), then the passenger vanishes into the bus.
    auto& vanish = obj.AddComponent<ItemTrigger>();
    vanish.TargetTag = "Player";
    vanish.EnterEvent.AddListener([&obj, &vanish] { vanish.DeActivate(obj); });
  }
};

}  // namespace bustest
