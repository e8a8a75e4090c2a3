/*
 * Builds the visible bus from the shared bus model as a tree of parts under one "Looks" object.
 * DressBus looks up the bus's vehicle controller and animator once and hands them to the light,
 * wheel and door components, which follow them from then on. Either may be absent, and the parts
 * are then drawn without that link. Materials are shared between parts and components, so a change
 * made to one material shows on everything drawn with it.
 */
#include "scenes/BusDressing.h"

#include "art/animation/BusDirt.h"
#include "art/animation/BusLights.h"
#include "art/animation/DoorSlide.h"
#include "art/animation/WheelSpin.h"
#include "art/models/BusModel.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Handle;

platform::MeshRenderer& Draw(GameObject& object, const platform::MeshRef& mesh,
                             platform::MaterialRef material) {
  auto& renderer = object.AddComponent<platform::MeshRenderer>();
  renderer.model = mesh->name;
  renderer.mesh = mesh;
  renderer.material = std::move(material);
  return renderer;
}

// The position is local to the parent, so parts move with the bus. Left out, it puts the mesh at
// the parent's origin, which suits meshes already modelled in the bus's own coordinates.
GameObject& Part(platform::Scene& scene, GameObject& parent, const std::string& name,
                 const platform::MeshRef& mesh, platform::MaterialRef material,
                 platform::Vec3 at = {}) {
  GameObject& part = scene.CreateObject(name, &parent);
  part.transform().SetLocalPosition(at);
  Draw(part, mesh, std::move(material));
  return part;
}

// Light added onto what lies beneath after dark, left out of the frame by day.
void NightLight(platform::Scene& scene, GameObject& looks, const std::string& name,
                const platform::MeshRef& mesh, platform::ui::Color light) {
  auto material = platform::MakeMaterial("bus_" + name);
  material->additive = true;
  material->nightEmission = light;
  Part(scene, looks, name, mesh, material).GetComponent<platform::MeshRenderer>()->castShadows =
      false;
}

void DressWheels(platform::Scene& scene, GameObject& looks, const art::BusModel& model,
                 platform::VehicleController* vehicle) {
  const auto tyres = platform::MakeMaterial("bus_tyres");
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // Names repeat after the fourth wheel, so a model with more wheels stays within the array but
  // has wheels that share a name.
  for (std::size_t i = 0; i < model.wheels.size(); ++i) {
    const art::BusWheelPlace& place = model.wheels[i];
    GameObject& wheel = Part(scene, looks, names[i % 4], place.twin ? model.twinWheel : model.wheel,
                             tyres, place.centre);
    auto& spin = wheel.AddComponent<art::WheelSpin>();
    if (vehicle) spin.vehicle = *vehicle;
    spin.radius = art::bus::kWheelRadius;
    spin.steered = place.steered;
  }
}

void DressDoors(platform::Scene& scene, GameObject& looks, const art::BusModel& model,
                platform::Animator* animator, const platform::MaterialRef& body) {
  auto leaves = [&](const std::string& door, const std::vector<art::BusDoorLeafPlace>& places) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      // Leaves take the body's material, not one of their own, so mud and soap reach them too.
      // Numbering starts at 1, as in "FrontDoorLeaf1".
      GameObject& leaf = Part(scene, looks, door + "Leaf" + std::to_string(i + 1), model.doorLeaf,
                              body, places[i].closed);
      auto& slide = leaf.AddComponent<art::DoorSlide>();
      if (animator) slide.animator = *animator;
      // Both end positions are in the same local space as the leaf itself, which is created at the
      // closed one.
      slide.closed = places[i].closed;
      slide.open = places[i].open;
    }
  };
  leaves("FrontDoor", model.frontDoor);
  leaves("MiddleDoor", model.middleDoor);
}

}  // namespace

GameObject& DressBus(platform::Scene& scene, GameObject& bus, const platform::MaterialRef& body) {
  const art::BusModel& model = art::CityBus();
  auto* vehicle = bus.GetComponent<platform::VehicleController>();
  auto* animator = bus.GetComponent<platform::Animator>();
  GameObject& looks = scene.CreateObject("Looks", &bus);
  Draw(looks, model.body, body);

  auto sign = platform::MakeMaterial("bus_sign");
  sign->emission = {1.0f, 0.62f, 0.1f, 1};
  Part(scene, looks, "DestinationSign", model.sign, sign)
      .GetComponent<platform::MeshRenderer>()
      ->castShadows = false;
  auto beams = platform::MakeMaterial("bus_headlamps");
  beams->nightEmission = {1.0f, 0.95f, 0.8f, 1};
  Part(scene, looks, "Headlamps", model.headlamps, beams);
  NightLight(scene, looks, "HeadlampBeam", model.beam, {1.0f, 0.94f, 0.8f, 1});
  NightLight(scene, looks, "CabinLight", model.cabinLight, {0.62f, 0.6f, 0.46f, 1});
  auto& lights = looks.AddComponent<art::BusLights>();
  // These three materials are handed both to BusLights and to the lamp parts below. They have to
  // be the same objects, or what BusLights changes would not appear on the lamps.
  lights.brake = platform::MakeMaterial("bus_brake_lights");
  lights.brake->nightEmission = {0.5f, 0.04f, 0.02f, 1};  // the tail lights, dimmer than braking
  lights.left = platform::MakeMaterial("bus_indicator_left");
  lights.right = platform::MakeMaterial("bus_indicator_right");
  Part(scene, looks, "BrakeLights", model.brakeLights, lights.brake);
  Part(scene, looks, "IndicatorLeft", model.indicatorLeft, lights.left);
  Part(scene, looks, "IndicatorRight", model.indicatorRight, lights.right);
  if (vehicle) lights.vehicle = *vehicle;
  if (animator) lights.animator = *animator;

  DressWheels(scene, looks, model, vehicle);
  DressDoors(scene, looks, model, animator, body);
  // BusDirt sits on the returned object itself, where the city content fetches it to attach the
  // mud and water effects.
  looks.AddComponent<art::BusDirt>().body = body;
  return looks;
}

}  // namespace scenes
