/*
 * Builds the visible models for passengers, cars, stops, the fuel station, the washes, mud and
 * street props. Place turns a position local to a zone into a world one and hangs the model under
 * the level root, while passengers, cars and water effects get children of their own object so
 * that they move or hide with it. Fixed models are held in function statics and shared between
 * calls, and materials come from one common set. Behaviour is wired up by adding components and
 * giving them handles to the parts they turn, show or hide.
 */
#include "scenes/RouteDressing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/Palette.h"
#include "art/animation/ArmReach.h"
#include "art/animation/BusDirt.h"
#include "art/animation/LimbSwing.h"
#include "art/animation/RollingWheels.h"
#include "art/animation/StandOnGround.h"
#include "art/models/CarModel.h"
#include "art/models/PersonModel.h"
#include "art/models/Seeded.h"
#include "art/models/Stations.h"
#include "art/models/Street.h"
#include "art/models/StreetFurniture.h"
#include "art/sound/WorldClips.h"
#include "bus/AutoCallEvent.h"
#include "bus/AutoRotate.h"
#include "bus/IkChildPick.h"
#include "bus/ItemRotationScript.h"
#include "bus/Siren_Light.h"
#include "bus/WashPoint.h"
#include "bus/WaterSplashing.h"
#include "bus/babylaugh.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PointLights.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/CityDressing.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Handle;
using platform::MaterialRef;
using platform::MeshRef;
using platform::Quat;
using platform::Vec3;

// Light added onto what lies beneath after dark, left out of the frame by day.
MaterialRef NightLight(const std::string& name, platform::ui::Color light) {
  auto m = platform::MakeMaterial(name);
  m->additive = true;
  m->nightEmission = light;
  return m;
}

// Materials shared by every look, so that repeated models draw together.
struct Materials {
  MaterialRef plain = platform::MakeMaterial("props");
  MaterialRef glass = [] {
    auto m = platform::MakeMaterial("shelter_glass");
    m->transparent = true;
    return m;
  }();
  MaterialRef people = platform::MakeMaterial("people");
  MaterialRef cars = platform::MakeMaterial("cars");
  MaterialRef headlights = NightLight("car_headlights", {1.0f, 0.94f, 0.8f, 1});
  MaterialRef tailLights = NightLight("car_tail_lights", {0.9f, 0.06f, 0.04f, 1});
  MaterialRef light = LampLight();
  // Lamps, adverts and screens as they shine after dark: light added onto their faces.
  MaterialRef glow = NightLight("night_glow", {0.85f, 0.88f, 0.8f, 1});
};

// Plain materials hold no state that changes, so every scene may share them.
Materials& MaterialsOf(const platform::Scene& /*scene*/) {
  // Built on the first call and kept for the rest of the run. Changing a field of one of these
  // materials would change every object drawn with it, in each scene.
  static Materials materials;
  return materials;
}

// Adds a renderer to the object. The mesh must not be null, and its name has to be read before the
// mesh is moved into the renderer.
platform::MeshRenderer& Draw(GameObject& object, MeshRef mesh, MaterialRef material) {
  auto& drawn = object.AddComponent<platform::MeshRenderer>();
  drawn.model = mesh->name;
  drawn.mesh = std::move(mesh);
  drawn.material = std::move(material);
  return drawn;
}

// A drawn object placed in the world, at `local` in the frame of `frame` (a zone).
GameObject& Place(RouteLooks& looks, const std::string& name, const GameObject& frame, Vec3 local,
                  float turn, MeshRef mesh, MaterialRef material) {
  // The parent is the level root, not the frame, so the frame's pose is read once: moving or
  // hiding the zone later leaves the model where it is. The turn is added to the frame's own
  // rotation, so a zone heading 90 with a turn of -90 gives a model facing 0. An empty mesh gives
  // a bare object without a renderer.
  GameObject& object = looks.scene.CreateObject(name, &looks.root);
  object.transform().SetPosition(frame.transform().TransformPoint(local));
  object.transform().SetRotation(frame.transform().rotation() * Quat::Euler(0, turn, 0));
  if (mesh) Draw(object, std::move(mesh), std::move(material));
  return object;
}

// A light of the route's places (a shelter's, the fuel canopy's): what stops or waits under it
// is lit by it after dark.
void AddLight(RouteLooks& looks, const GameObject& frame, Vec3 local) {
  // The root carries one PointLights component for the whole route, added with the first light and
  // reused by later ones.
  auto* lights = looks.root.GetComponent<platform::PointLights>();
  if (!lights) lights = &looks.root.AddComponent<platform::PointLights>();
  lights->AddPoint(frame.transform().TransformPoint(local));
}

// Sideways distance from the lane's centre to the kerb, used as a local x in zones that lie in the
// lane. With a kerb offset of 7 and a lane offset of 3 it is 4, so something at kerb + 4.5 stands
// at x = 8.5, on the pavement.
float KerbFromLane(const CityLayout& city) {
  return city.kerbOffset() - city.laneOffset();
}

MeshRef Shared(art::Mesh mesh, const std::string& name) {
  return art::Share(std::move(mesh), name);
}

// The height of the town's drawn ground: asphalt between the kerbs, the raised pavement on the
// blocks, grass beyond the town.
std::function<float(float, float)> DrawnGround(const CityLayout& city) {
  // The lists and numbers are copied into the function, which therefore doesn't depend on the
  // layout staying alive. Roads are tested before the extent, so a road running past the town's
  // edge still counts as asphalt.
  return [avenues = city.avenues, streets = city.streets, k = city.kerbOffset(), e = city.extent](
             float x, float z) {
    // With k = 7 and a line at 40, a point at 46 is on the road and one at 47 is not, as the
    // comparison is strict.
    auto near = [k](const std::vector<float>& lines, float at) {
      return std::any_of(lines.begin(), lines.end(),
                         [&](float line) { return std::fabs(at - line) < k; });
    };
    if (near(avenues, x) || near(streets, z)) return art::street::kAsphaltLift;
    if (std::fabs(x) > e || std::fabs(z) > e) return 0.0f;
    return art::street::kKerbHeight;
  };
}

}  // namespace

// Hangs the body under the person and the limbs under the body, so that moving the person carries
// them along, while the ground component works on the body without touching the person's own
// transform.
void DressPassenger(RouteLooks& looks, GameObject& person, int variant, float heading) {
  const art::PersonModel& model = art::Person(variant);
  Materials& m = MaterialsOf(looks.scene);
  // Waiting, they look out over the road: the kerb is on the bus's right.
  person.transform().SetRotation(Quat::Euler(0, heading - 90, 0));
  GameObject& body = looks.scene.CreateObject("Looks", &person);
  Draw(body, model.body, m.people);
  body.AddComponent<art::StandOnGround>().groundAt = DrawnGround(looks.city);
  // Each limb is an object whose origin sits at its joint, so rotating it swings it from the
  // shoulder or hip. Left and right share one mesh.
  auto limb = [&](const char* name, const MeshRef& mesh, Vec3 joint) -> GameObject& {
    GameObject& part = looks.scene.CreateObject(name, &body);
    part.transform().SetLocalPosition(joint);
    Draw(part, mesh, m.people);
    return part;
  };
  auto& swing = body.AddComponent<art::LimbSwing>();
  swing.leftArm = limb("ArmL", model.arm, model.leftShoulder);
  swing.rightArm = limb("ArmR", model.arm, model.rightShoulder);
  swing.leftLeg = limb("LegL", model.leg, model.leftHip);
  swing.rightLeg = limb("LegR", model.leg, model.rightHip);
  // A person without a navigation agent is still dressed; the swing just gets no agent to follow.
  if (auto* agent = person.GetComponent<platform::NavMeshAgent>()) swing.agent = *agent;
}

// The index chooses the shape in rotation and also the second argument of the car model: index 4
// passes 13. It must not be negative, or the remainder would name no shape.
void DressTrafficCar(RouteLooks& looks, GameObject& car, int index) {
  const auto shape = static_cast<art::CarShape>(index % art::kCarShapes);
  GameObject& body = looks.scene.CreateObject("Looks", &car);
  Materials& m = MaterialsOf(looks.scene);
  const MaterialRef& paint = m.cars;
  Draw(body, art::Car(shape, index * 3 + 1), paint);
  const art::CarLights& lights = art::CarLightsOf(shape);
  // The lamp meshes are laid over the body as added light, so they cast no shadow.
  auto lamp = [&](const char* name, const MeshRef& mesh, const MaterialRef& light) {
    Draw(looks.scene.CreateObject(name, &body), mesh, light).castShadows = false;
  };
  lamp("Headlights", lights.head, m.headlights);
  lamp("TailLights", lights.tail, m.tailLights);
  auto& roll = body.AddComponent<art::RollingWheels>();
  roll.radius = art::car::kWheelRadius;
  // Wheels are objects of their own, so that they can turn apart from the body; all of them share
  // one mesh and the car's paint material.
  for (const Vec3& at : art::CarWheelPlaces()) {
    GameObject& wheel = looks.scene.CreateObject("Wheel", &body);
    wheel.transform().SetLocalPosition(at);
    Draw(wheel, art::CarWheel(), paint);
    roll.wheels.emplace_back(wheel);
  }
}

// Lettering a sign is most of a stop's dressing: each stop's sign is made once a run.
MeshRef StopSignOf(const std::string& stop, const std::string& name) {
  static std::map<std::pair<std::string, std::string>, MeshRef> made;
  // The lookup inserts an empty entry the first time, and the reference lets the new mesh be
  // stored in place. The key holds the mesh name too, so two stops that draw the same lettering at
  // different indices keep separate meshes.
  MeshRef& sign = made[{stop, name}];
  if (!sign) sign = Shared(art::StopSign(stop), name);
  return sign;
}

// Models are made for the first stop and shared by later ones; just the sign differs from stop to
// stop. The index keeps object names apart: index 2 gives "BusStop2LooksShelter".
void DressStop(RouteLooks& looks, const GameObject& zone, int index) {
  static const art::ShelterModel shelter = art::BusShelter();
  static const MeshRef frame = Shared(shelter.frame, "shelter");
  static const MeshRef glass = Shared(shelter.glass, "shelter_glass");
  static const MeshRef bay = Shared(art::BusBay(14, 3.4f), "bus_bay");
  static const MeshRef light = Shared(art::KerbsideLight(5, 0.5f, 4.5f), "shelter_light");
  static const MeshRef lamps = Shared(shelter.light, "shelter_lamps");
  Materials& m = MaterialsOf(looks.scene);
  const float kerb = KerbFromLane(looks.city);
  const std::string name = "BusStop" + std::to_string(index) + "Looks";
  // The shelter stands back on the pavement, open to the road (-X of the zone).
  Place(looks, name + "Shelter", zone, {kerb + 4.5f, 0.12f, 0}, -90, frame, m.plain);
  // Glass, light and lamps repeat the shelter's position and turn because they are parts of one
  // model, split up by material. Move one and the others must follow.
  Place(looks, name + "Glass", zone, {kerb + 4.5f, 0.12f, 0}, -90, glass, m.glass);
  Place(looks, name + "Light", zone, {kerb + 4.5f, 0.12f, 0}, -90, light, m.light);
  Place(looks, name + "Lamps", zone, {kerb + 4.5f, 0.12f, 0}, -90, lamps, m.glow);
  AddLight(looks, zone, {kerb + 4.5f, 2.5f, 0});
  const Vec3 p = zone.transform().position();
  // The name is derived from the stop's world position, so a stop that stays put keeps its name
  // between runs.
  const MeshRef sign = StopSignOf(art::StopName(art::SeedAt(p.x, p.z)), name + "Sign");
  Place(looks, name + "Sign", zone, {kerb + 0.6f, 0.12f, 6.5f}, 0, sign, m.plain);
  // The bay is paint lying flat on the road, hence no shadow.
  auto& painted = Place(looks, name + "Bay", zone, {0, 0, 0}, 0, bay, m.plain);
  painted.GetComponent<platform::MeshRenderer>()->castShadows = false;
}

// Everything is placed from the kerb, with the canopy 5.5 behind it and the pumps 4.5. The models
// are statics, so their sizes are fixed at the first call and don't follow the city passed later.
void DressFuelStation(RouteLooks& looks, const GameObject& zone) {
  const float kerb = KerbFromLane(looks.city);
  const float back = kerb + 5.5f;  // near the building line
  static const art::FuelStationModel model = art::FuelStation(5.5f + 2.5f + 1.5f);
  static const MeshRef canopy = Shared(model.canopy, "fuel_canopy");
  static const MeshRef pumps = Shared(model.pumps, "fuel_pumps");
  static const MeshRef lamps = Shared(model.light, "fuel_lamps");
  static const MeshRef screens = Shared(model.screens, "fuel_screens");
  static const MeshRef sign = Shared(art::TurningSign("FUEL", art::palette::fuelRed), "fuel_sign");
  // Two pools of light are merged into one mesh, at the same x and z as the point lights added
  // below, so the drawn glow and the real lighting agree.
  static const MeshRef light = [] {
    art::Mesh under;
    for (float x : {-3.5f, 3.5f})
      art::Merge(under, art::Moved(art::KerbsideLight(6.5f, 0.55f, 1.5f), {x, 0, 4}));
    return Shared(std::move(under), "fuel_light");
  }();
  Materials& m = MaterialsOf(looks.scene);
  // Turned so that the canopy's columns stand at the back and its roof reaches over the lane.
  Place(looks, "FuelCanopy", zone, {back, 0.12f, 0}, -90, canopy, m.plain);
  Place(looks, "FuelLight", zone, {back, 0.12f, 0}, -90, light, m.light);
  GameObject& canopyLamps = Place(looks, "FuelLamps", zone, {back, 0.12f, 0}, -90, lamps, m.glow);
  // These points are local to the lamps, which are already turned by -90: x runs along the road
  // and z towards it. The light {3.5, 7, 4} thus lands at x = back - 4 in the zone, 7.12 above its
  // origin.
  for (float x : {-3.5f, 3.5f}) AddLight(looks, canopyLamps, {x, 7, 4});
  Place(looks, "FuelPumps", zone, {kerb + 4.5f, 0.12f, 0}, -90, pumps, m.plain);
  Place(looks, "FuelScreens", zone, {kerb + 4.5f, 0.12f, 0}, -90, screens, m.glow);
  GameObject& turning = Place(looks, "FuelSign", zone, {back - 1, 8.4f, 0}, 0, sign, m.plain);
  turning.AddComponent<ItemRotationScript>().speed = 50;
}

// The gantries and brushes stand in the world under the root, while the water emitters are
// children of the wash's spray object, so they follow its being switched on and off. The four
// brushes start disabled and are handed to the wash.
void DressWashPoint(RouteLooks& looks, const GameObject& zone, WashPoint& wash) {
  constexpr float kSpan = 5.4f;  // post to post, a lane's width
  static const art::WashModel model = art::CarWash(kSpan);
  static const MeshRef gantry = Shared(model.gantry, "wash_gantry");
  static const MeshRef brush = Shared(model.brush, "wash_brush");
  static const MeshRef tub = Shared(model.tub, "wash_tub");
  Materials& m = MaterialsOf(looks.scene);
  for (float z : {-3.0f, 3.0f}) Place(looks, "WashGantry", zone, {0, 0, z}, 0, gantry, m.plain);
  for (float x : {-2.0f, 2.0f})
    for (float z : {-1.5f, 1.5f}) {
      GameObject& b = Place(looks, "WashBrush", zone, {x, 0.05f, z}, 0, brush, m.plain);
      auto& spin = b.AddComponent<AutoRotate>();
      spin.Axis = {0, 60, 0};
      spin.SetEnabled(false);  // the wash turns them while it washes
      wash.brushes.emplace_back(spin);
    }
  // Without a spray object there is nothing to hang the water on, so the wash keeps its gantries
  // and brushes but gets no jets, splash card or tub.
  if (!wash.WaterSpray) return;
  GameObject& spray = *wash.WaterSpray;
  auto emit = [&](const char* name, Vec3 at, Vec3 aim, float speed, float life, float spread,
                  int count, platform::Vec2 size, platform::ui::Color color) {
    GameObject& jet = looks.scene.CreateObject(name, &spray);
    jet.transform().SetLocalPosition(at);
    auto& water = jet.AddComponent<platform::ParticleEmitter>();
    water.direction = aim;
    water.speed = speed;
    water.lifetime = life;
    water.spread = spread;
    water.maxParticles = count;
    water.size = size;
    water.color = color;
  };
  // Jets from both posts, low and high, and from the beam, aimed at the bus's sides and roof.
  const platform::ui::Color jetWater{0.88f, 0.95f, 1.0f, 0.95f};
  // For side 1 a jet starts at x = 2.45, within the post line at 2.7, and aims inwards at -0.9;
  // its splash starts at 1.45 and flies outwards at 0.6. With the beam's pair below this makes
  // eight emitters, capped at 5 * 320 + 2 * 220 + 240 = 2280 particles.
  for (float side : {-1.0f, 1.0f}) {
    for (float high : {1.1f, 2.5f})
      emit("Jet", {side * 2.45f, high, 0}, {-side * 0.9f, -0.25f, 0}, 7, 0.35f, 0.3f, 320,
           {0.09f, 0.3f}, jetWater);
    // Water bursting back off the bus's side where the jets hit it.
    emit("Splash", {side * 1.45f, 1.8f, 0}, {side * 0.6f, 0.5f, 0}, 2.5f, 0.6f, 0.9f, 220,
         {0.22f, 0.22f}, {1, 1, 1, 0.55f});
  }
  emit("Jet", {0, 4.2f, 0}, {0, -1, 0}, 6, 0.3f, 0.45f, 320, {0.09f, 0.3f}, jetWater);
  emit("Splash", {0, 3.3f, 0}, {0, 1, 0}, 2, 0.7f, 1.1f, 240, {0.26f, 0.26f}, {1, 1, 1, 0.5f});
  // The splash card flips while the wash runs and fills the tub beneath.
  GameObject& splash = looks.scene.CreateObject("WaterSplash", &spray);
  splash.transform().SetLocalPosition({0, 0.6f, 0});
  auto& card = splash.AddComponent<platform::SpriteRenderer>();
  card.sprite = platform::ui::MakeSprite("water_splash");
  card.color = art::palette::water;
  // The tub hangs under the root rather than the spray, so hiding the spray doesn't hide it. It
  // starts hidden, and the splash component gets a handle to it.
  GameObject& water = Place(looks, "WashTub", zone, {0, 0, 0}, 0, tub, m.plain);
  water.SetActive(false);
  splash.AddComponent<WaterSplashing>().TubWater = water;
}

// Chooses the look by the zone's name; a name not listed here adds nothing. Both pointers may be
// null, which leaves out the part that needs them.
void DressZone(RouteLooks& looks, const GameObject& zone, const std::string& name,
               GameObject* washWater, art::BusDirt* dirt) {
  Materials& m = MaterialsOf(looks.scene);
  const Vec3 p = zone.transform().position();
  // Seeding by position gives a zone the same puddle or foam outline whenever it is built in the
  // same place.
  const std::uint32_t seed = art::SeedAt(p.x, p.z);
  if (name == "MudPoint" || name == "MudOn") {
    const bool deep = name == "MudOn";
    auto& puddle =
        Place(looks, name + "Puddle", zone, {}, 0,
              Shared(art::MudPuddle(seed, deep ? 7.5f : 5.5f, deep ? 5 : 3.5f), name), m.plain);
    puddle.GetComponent<platform::MeshRenderer>()->castShadows = false;
    // The world position is stored, not a handle, so the list remains valid if the zone is
    // switched off.
    if (dirt) dirt->puddles.push_back(p);
  } else if (name == "SoapPoint") {
    auto& foam =
        Place(looks, "SoapFoam", zone, {}, 0, Shared(art::SoapFoam(seed, 6, 4), name), m.plain);
    foam.GetComponent<platform::MeshRenderer>()->castShadows = false;
    static const art::WashModel model = art::CarWash(5.4f);
    static const MeshRef gantry = Shared(model.gantry, "wash_gantry");
    static const MeshRef brush = Shared(model.brush, "wash_brush");
    Place(looks, "SoapGantry", zone, {0, 0, -3.5f}, 0, gantry, m.plain);
    Place(looks, "SoapGantry", zone, {0, 0, 3.5f}, 0, gantry, m.plain);
    // The foam and gantries are already placed by now; without the water object the brushes and
    // the jet are skipped, as nothing would start them.
    if (!washWater) return;
    // The soap wash's water turns its brushes for as long as it runs.
    auto& run = washWater->AddComponent<AutoCallEvent>();
    for (float x : {-2.0f, 2.0f}) {
      GameObject& b = Place(looks, "SoapBrush", zone, {x, 0.05f, 0}, 0, brush, m.plain);
      auto& spin = b.AddComponent<AutoRotate>();
      spin.Axis = {0, 60, 0};
      spin.SetEnabled(false);
      // The brushes hang under the root, so hiding the water wouldn't stop them; the two events do
      // it instead. Each listener captures a handle and tests it, because the event may outlive
      // the brush.
      run.ActivatedEvent.AddListener([s = Handle<AutoRotate>(spin)] {
        if (s) s->SetEnabled(true);
      });
      run.DeactivatedEvent.AddListener([s = Handle<AutoRotate>(spin)] {
        if (s) s->SetEnabled(false);
      });
    }
    // As a child of the water object, the jet needs no listener: it is shown and hidden with its
    // parent.
    GameObject& jet = looks.scene.CreateObject("SoapJet", washWater);
    jet.transform().SetLocalPosition({0, 3.8f, 0});
    auto& water = jet.AddComponent<platform::ParticleEmitter>();
    water.direction = {0, -1, 0};
    water.spread = 0.8f;
    water.speed = 4;
  }
}

void DressAmbientProps(RouteLooks& looks, Vec3 at, float heading) {
  Materials& m = MaterialsOf(looks.scene);
  // An empty object that lends its position and heading to Place, so the props below can be given
  // as offsets along and across the street.
  GameObject& frame = looks.scene.CreateObject("AmbientFrame", &looks.root);
  frame.transform().SetPosition(at);
  frame.transform().SetRotation(Quat::Euler(0, heading, 0));
  const float pavement = KerbFromLane(looks.city) + 3.4f;  // out on the pavement

  // A police car pulled up on the pavement ahead, its lamps flashing in turn.
  static const art::PoliceCarModel police = art::PoliceCar();
  static const MeshRef body = Shared(police.body, "police_car");
  static const MeshRef red = Shared(police.redLamp, "siren_red");
  static const MeshRef blue = Shared(police.blueLamp, "siren_blue");
  GameObject& car = Place(looks, "PoliceCar", frame, {pavement, 0.12f, 22}, 0, body, m.cars);
  // Each lamp gets its own material because its emission colour differs, and the returned handle
  // lets the siren component reach the lamp object.
  auto lamp = [&](const char* name, const MeshRef& mesh, platform::ui::Color glow) {
    GameObject& light = looks.scene.CreateObject(name, &car);
    auto material = platform::MakeMaterial(name);
    material->emission = glow;
    Draw(light, mesh, material).castShadows = false;
    return Handle<GameObject>(light);
  };
  auto& siren = car.AddComponent<Siren_Light>();
  siren.speed = 0.4f;
  siren.Light1 = lamp("SirenRed", red, {1, 0.1f, 0.1f, 1});
  siren.Light2 = lamp("SirenBlue", blue, {0.15f, 0.35f, 1, 1});

  // A parent with a pram behind the stop, the baby laughing, the parent's hands on the handle.
  static const MeshRef pram = Shared(art::Pram(), "pram");
  GameObject& buggy = Place(looks, "Pram", frame, {pavement + 0.6f, 0.12f, -9}, 180, pram, m.plain);
  auto& laugh = buggy.AddComponent<platform::AudioSource>();
  laugh.clip = art::sound::BabyLaugh();
  laugh.spatialBlend = 1;  // heard from the pram
  laugh.maxDistance = 40;
  buggy.AddComponent<babylaugh>().babyLaugh = *buggy.GetComponent<platform::AudioSource>();
  // Placed without a mesh, since the body and limbs are drawn by children. It stands 0.95 behind
  // the pram, facing the same way as the street.
  GameObject& parent = Place(looks, "Parent", frame, {pavement + 0.6f, 0.12f, -9.95f}, 0, {}, {});
  const art::PersonModel& person = art::Person(5);
  GameObject& looksOf = looks.scene.CreateObject("Looks", &parent);
  Draw(looksOf, person.body, m.people);
  // Returns a handle so the arms can be given to the reach component; the legs' handles are
  // dropped because nothing here moves them.
  auto part = [&](const char* name, const MeshRef& mesh, Vec3 joint) {
    GameObject& limb = looks.scene.CreateObject(name, &looksOf);
    limb.transform().SetLocalPosition(joint);
    Draw(limb, mesh, m.people);
    return Handle<GameObject>(limb);
  };
  auto& reach = looksOf.AddComponent<art::ArmReach>();
  reach.leftArm = part("ArmL", person.arm, person.leftShoulder);
  reach.rightArm = part("ArmR", person.arm, person.rightShoulder);
  part("LegL", person.leg, person.leftHip);
  part("LegR", person.leg, person.rightHip);
  auto& animator = parent.AddComponent<platform::Animator>();
  auto& pick = parent.AddComponent<IkChildPick>();
  // The pick and the reach must be given the same animator, which is how the grip points get from
  // one to the other.
  pick.animationPlayer = animator;
  reach.animator = animator;  // the hands go where the pick pins them: the pram's handle
  // The pram faces the parent, so its handle's +X end is at the parent's left.
  for (auto [field, x] : {std::pair{&pick.left, 0.2f}, {&pick.right, -0.2f}}) {
    GameObject& grip = looks.scene.CreateObject("Grip", &buggy);
    // The pram is turned by 180, so local {0.2, 1.0, 0.55} lies 0.2 to the parent's left at z = -9
    // - 0.55 = -9.55, which is 0.4 in front of the parent at -9.95. The grips are the pram's
    // children and stay on its handle if it moves.
    grip.transform().SetLocalPosition({x, 1.0f, 0.55f});
    *field = grip;
  }
}

}  // namespace scenes
