// A small gameplay scene built in code: a level controller with its HUD widgets, and the
// player's bus (tagged "Player", vehicle controller, hub) that tests place or drive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bus/RCC_Modifier.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "state/GameConfiguration.h"

namespace bustest {

class BusFixture : public ::testing::Test {
 protected:
  BusFixture() { platform::Log::SetTerminalLevel(platform::LogLevel::Warning); }

  platform::CaptureLog log;
  platform::Engine engine;
  GameManager* level = nullptr;
  platform::GameObject* bus = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::VehicleController* vehicle = nullptr;
  RCC_Modifier* hub = nullptr;
  platform::GameObject* door = nullptr;

  platform::GameObject& Make(const std::string& name, platform::GameObject* parent = nullptr) {
    return engine.activeScene().CreateObject(name, parent);
  }

  // A trigger box named `name` centred at `at`.
  platform::GameObject& Zone(const std::string& name, platform::Vec3 at,
                             platform::Vec3 size = {8, 4, 16}) {
    auto& zone = Make(name);
    zone.transform().SetPosition(at);
    auto& box = zone.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return zone;
  }

  platform::GameObject& Panel(const std::string& name) {
    auto& panel = Make(name);
    panel.SetActive(false);
    return panel;
  }

  // The level controller with the HUD fields the bus parts use; then the bus, held still
  // (kinematic) unless `driven`.
  void BuildLevel(const std::function<void()>& extra = {}, bool driven = false) {
    engine.Build([&] {
      auto& hud = Make("Level");
      level = &hud.AddComponent<GameManager>();
      level->Gamelevels = {Modes{{}, {GameLevels{}}, {}}};  // one plain level
      level->fuelText = &Make("FuelText", &hud).AddComponent<platform::ui::Label>();
      level->PassengersText = &Make("PassengersText", &hud).AddComponent<platform::ui::Label>();
      auto& bar = Make("ParkingBar", &hud);
      level->ParkingBar = &bar.AddComponent<platform::ui::Image>();
      bar.SetActive(false);
      level->FuelBuyScreen = &Panel("FuelBuyScreen");
      level->WashServiceScreen = &Panel("WashServiceScreen");
      level->WatchVideoScreen = &Panel("WatchVideoScreen");
      level->CompleteScreen = &Panel("CompleteScreen");
      BuildBus(driven);
      if (extra) extra();
    });
  }

  void BuildBus(bool driven) {
    bus = &Make("Bus");
    bus->SetTag("Player");
    body = &bus->AddComponent<platform::Rigidbody>();
    body->mass = 12000;
    body->isKinematic = !driven;
    auto& shell = bus->AddComponent<platform::BoxCollider>();
    shell.size = {2.5f, 2.8f, 11.5f};
    shell.center = {0, 1.9f, 0};
    bus->AddComponent<platform::Animator>();
    vehicle = &bus->AddComponent<platform::VehicleController>();
    hub = &bus->AddComponent<RCC_Modifier>();
    door = &Make("Door", bus);
    door->transform().SetLocalPosition({1.1f, 0, 4.5f});
    hub->doors.push_back(door);
  }

  // Places the held bus and runs a few physics ticks so the zones hear of it.
  void PlaceBus(platform::Vec3 at, int frames = 3) {
    bus->transform().SetPosition(at);
    engine.RunFrames(frames);
  }

  static int Coins() { return GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey); }
  static void SetCoins(int coins) {
    GameConfiguration::SetIntegerKeyValue(GameConfiguration::CoinsKey, coins);
  }
};

}  // namespace bustest
