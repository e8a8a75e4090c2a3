/*
 * Fills the gameplay scene with the city and the selected level's route. CityContentBuilder
 * returns a builder that must run after the gameplay scene's own, since it looks up that scene's
 * bus, canvas and level roots. It builds the streets and walkable surface first, then the bus's
 * controls and looks, then picks the level and either refuses it or lays out its places, zones,
 * checkpoints and traffic. The route helpers share one RouteBuild, while click and trigger
 * listeners hold handles, because they run long after building has ended.
 */
#include "scenes/CityContent.h"

#include <cstdio>
#include <functional>

#include "art/Palette.h"
#include "art/animation/BusDirt.h"
#include "art/icons/Icons.h"
#include "art/models/Street.h"
#include "art/sound/CarSound.h"
#include "art/sound/Footsteps.h"
#include "art/sound/SoundWhile.h"
#include "art/sound/WorldClips.h"
#include "bus/BusHandler.h"
#include "bus/BusStopTrigger.h"
#include "bus/FuelStation.h"
#include "bus/ItemTrigger.h"
#include "bus/NaveMeshLineRendererPath.h"
#include "bus/PassengerAI.h"
#include "bus/PathHelper.h"
#include "bus/PathVizualizer.h"
#include "bus/RCC_Modifier.h"
#include "bus/WashPoint.h"
#include "city/CityRoute.h"
#include "city/TrafficCar.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "play/HudGauges.h"
#include "scenes/BusDressing.h"
#include "scenes/CityDressing.h"
#include "scenes/CityLayout.h"
#include "scenes/HudBuilder.h"
#include "scenes/LevelCatalogue.h"
#include "scenes/LevelRoute.h"
#include "scenes/MinimapBuilder.h"
#include "scenes/RouteDressing.h"
#include "state/GameConfiguration.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vec3;
using platform::ui::Anchor;
using Config = GameConfiguration;

constexpr float kKerbToPassengers = 1.2f;  // where passengers wait, past the kerb
constexpr float kKerbToShelter = 4.5f;
constexpr float kPavementDrag = 7000;      // N a wheel: a bus on all four loses 2 m/s²
constexpr Vec3 kPlaceZone{9, 4, 20};       // a lane-wide bay a 12 m bus fits into
constexpr Vec3 kAcrossRoadZone{28, 4, 6};  // spans both lanes and the pavements
constexpr float kPavementLift = 0.01f;

// The position is in world space even when a parent is given, and it marks the centre of the box,
// so callers raise solid boxes by half their height to stand them on the ground.
GameObject& Box(platform::Scene& scene, const std::string& name, GameObject* parent, Vec3 at,
                Vec3 size, bool trigger) {
  GameObject& object = scene.CreateObject(name, parent);
  object.transform().SetPosition(at);
  auto& box = object.AddComponent<platform::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return object;
}

// ---- The city ----

// Buildings along one side of a block, leaving gaps between them.
void BuildRow(platform::Scene& scene, GameObject& parent, const CityLayout& city, float x0,
              float z0, float x1, float z1, int& counter) {
  // The row follows the longer side of the block, and each building fills the whole of the shorter
  // side.
  const bool alongX = (x1 - x0) >= (z1 - z0);
  const float length = alongX ? x1 - x0 : z1 - z0;
  // The count is rounded down and the buildings stretch to fill the row. With a building length of
  // 18, a gap of 4 and a 100 m row, 100 / 22 gives 4 buildings at a pitch of 25. A row too short
  // for one still gets one.
  const int count =
      std::max(1, static_cast<int>(length / (city.buildingLength + city.buildingGap)));
  const float pitch = length / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // The counter runs on from block to block, so the heights keep cycling through the list
    // instead of starting over in each block. The list must not be empty, as its size is the
    // divisor.
    const float height =
        city.buildingHeights[static_cast<std::size_t>(counter) % city.buildingHeights.size()];
    const float start = (alongX ? x0 : z0) + pitch * static_cast<float>(i);
    // The last building has no gap after it and ends flush with the block. In a 100 m row of four
    // with a 4 m gap, three are 21 m long and the last is 25 m.
    const float end = start + pitch - (i + 1 < count ? city.buildingGap : 0);
    Vec3 centre = alongX ? Vec3{(start + end) / 2, height / 2, (z0 + z1) / 2}
                         : Vec3{(x0 + x1) / 2, height / 2, (start + end) / 2};
    Vec3 size = alongX ? Vec3{end - start, height, z1 - z0} : Vec3{x1 - x0, height, end - start};
    Box(scene, "Building" + std::to_string(counter++), &parent, centre, size, false);
  }
}

// The edges of the blocks on one axis: between consecutive street lines and the city's rim.
std::vector<std::pair<float, float>> Spans(const std::vector<float>& lines, float extent,
                                           float setback) {
  // Edges are collected in pairs, the end of one block and the start of the next, so the lines
  // must be in ascending order. Lines at -50 and 50 with an extent of 260 and a setback of 10 give
  // the spans -260 to -60, -40 to 40 and 60 to 260.
  std::vector<float> edges{-extent};
  for (float at : lines) {
    edges.push_back(at - setback);
    edges.push_back(at + setback);
  }
  edges.push_back(extent);
  std::vector<std::pair<float, float>> spans;
  // Slivers of 2 m or less are dropped, and so are spans turned inside out by a street that lies
  // close to the rim.
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
    if (edges[i + 1] - edges[i] > 2) spans.emplace_back(edges[i], edges[i + 1]);
  return spans;
}

// The raised pavement of every block, solid where the dressing draws it: the wheels climb the
// kerb and drag on the paving, so leaving the road is felt. Outside the city root, so the
// walkable surface stays as it was carved.
void BuildKerbs(platform::Scene& scene, const CityLayout& city) {
  GameObject& kerbs = scene.CreateObject("Kerbs");
  const float h = art::street::kKerbHeight;
  int counter = 0;
  for (auto [x0, x1] : Spans(city.avenues, city.extent, city.kerbOffset()))
    for (auto [z0, z1] : Spans(city.streets, city.extent, city.kerbOffset())) {
      // The slab rests on height 0 and rises to the kerb height. Its setback is the kerb line
      // alone, so it reaches further out than the buildings, which also stand back by the
      // pavement's width.
      GameObject& slab = Box(scene, "Kerb" + std::to_string(++counter), &kerbs,
                             {(x0 + x1) / 2, h / 2, (z0 + z1) / 2}, {x1 - x0, h, z1 - z0}, false);
      slab.GetComponent<platform::BoxCollider>()->rollingDrag = kPavementDrag;
    }
}

// Under the city its pavement is the one ground: the gameplay scene's own ground keeps only the
// margin around it, so that the bus and its wheel rays never meet two grounds at once.
void LeaveTheGroundAroundTheCity(platform::Scene& scene, float extent) {
  GameObject* ground = scene.Find("Ground");
  auto* slab = ground ? ground->GetComponent<platform::BoxCollider>() : nullptr;
  // Only a slab centred on its object can be split this way. The split moves the slab's centre, so
  // a second call on the same ground stops here.
  if (!slab || slab->center != Vec3{}) return;
  // Copied because the slab itself is resized below, while the other strips still need the full
  // size.
  const Vec3 size = slab->size;
  // A ground 1000 m across and a city extent of 260 leave a margin of 240 on each side. The north
  // strip then runs from z 260 to 500, centred on 380.
  const float marginX = size.x / 2 - extent, marginZ = size.z / 2 - extent;
  if (marginX <= 0 || marginZ <= 0) {
    ground->engine().Destroy(*slab);  // the city covers it all
    return;
  }
  // North and south strips span the whole width; east and west ones fill in between.
  slab->size = {size.x, size.y, marginZ};
  slab->center = {0, 0, extent + marginZ / 2};
  auto strip = [&](Vec3 stripSize, Vec3 centre) {
    auto& box = ground->AddComponent<platform::BoxCollider>();
    box.size = stripSize;
    box.center = centre;
  };
  strip({size.x, size.y, marginZ}, {0, 0, -extent - marginZ / 2});
  // These strips are only as deep as the city, 520 m for an extent of 260, so they meet the north
  // and south strips without overlapping them.
  strip({marginX, size.y, 2 * extent}, {extent + marginX / 2, 0, 0});
  strip({marginX, size.y, 2 * extent}, {-extent - marginX / 2, 0, 0});
}

}  // namespace

// Every span between avenues is crossed with every span between streets, giving one row of
// buildings to a block. The spans are set back by the pavement's width beyond the kerb, which
// leaves the pavement free for passengers and shelters.
GameObject& BuildBlocks(platform::Scene& scene, const CityLayout& city, GameObject& root) {
  GameObject& blocks = scene.CreateObject("Blocks", &root);
  const float setback = city.kerbOffset() + city.pavementWidth;
  int counter = 0;
  for (auto [x0, x1] : Spans(city.avenues, city.extent, setback))
    for (auto [z0, z1] : Spans(city.streets, city.extent, setback))
      BuildRow(scene, blocks, city, x0, z0, x1, z1, counter);
  return blocks;
}

// Builds the solid city and returns whether its walkable surface could be built. The surface
// component is created first but built last, once the pavement and blocks hang under the root. The
// caller must keep the result, since a level without a walkable surface has to be refused.
bool BuildCity(platform::Scene& scene, const CityLayout& city,
               const std::filesystem::path& dataDir) {
  GameObject& root = scene.CreateObject("City");
  auto& surface = root.AddComponent<platform::NavMeshSurface>();
  surface.settings = CitySurfaceSettings();
  // With an empty data folder no bake file is named.
  if (!dataDir.empty()) surface.bakeFile = dataDir / "city" / "walkable_surface.navmesh";
  // Carved below once the city stands, so that a failure can refuse the level.
  surface.buildOnAwake = false;
  GameObject& ground = scene.CreateObject("Pavement", &root);
  // A hair above the level of the gameplay scene's own ground, which keeps only the rest.
  ground.AddComponent<platform::MeshCollider>().AddQuad(-city.extent, -city.extent, city.extent,
                                                        city.extent, kPavementLift);
  LeaveTheGroundAroundTheCity(scene, city.extent);
  BuildBlocks(scene, city, root);
  BuildKerbs(scene, city);

  // Like the kerbs, the obstacles are kept outside the city root. Their "Hit" tag is what tells
  // them apart from the buildings, which carry no tag.
  GameObject& obstacles = scene.CreateObject("Obstacles");
  for (std::size_t i = 0; i < city.obstacles.size(); ++i) {
    const CityObstacle& o = city.obstacles[i];
    Box(scene, "Obstacle" + std::to_string(i), &obstacles, o.position, o.size, false).SetTag("Hit");
  }
  return surface.BuildNavMesh();
}

namespace {

// ---- The bus's controls and offers that the route needs ----

using Ui = HudBuilder;

std::function<void()> Hide(GameObject& panel) {
  return ShowAction(panel, false);
}

// Adds the door button and the fuel and coin panels, and stores each panel in the handler's fields
// so that the handler can open it later. The canvas must already hold "HUD" with "Controls"
// beneath it; both are used without a check. Buttons capture handles and test them on each click,
// as the panel or bus may be gone by then.
void BuildBusControls(Ui& ui, GameObject& canvas, BusHandler& handler, RCC_Modifier& hub) {
  GameObject& hud = *canvas.FindChild("HUD");
  GameObject& controls = *hud.FindChild("Controls");
  auto& doors = ui.IconButton("DoorButton", controls, Anchor::BottomRight(), {-200, -255},
                              {110, 72}, art::icons::Icon("door"), Bind(hub, &RCC_Modifier::Doors));
  // The gauges get the door button's image and both pictures, so the icon can follow the door. A
  // HUD without gauges keeps the first picture.
  if (auto* gauges = hud.GetComponent<HudGauges>()) {
    gauges->doorIcon = doors.gameObject().GetComponent<platform::ui::Image>();
    gauges->doorClosed = art::icons::Icon("door");
    gauges->doorOpen = art::icons::Icon("door_open");
  }
  const Anchor c = Anchor::Center();

  GameObject& offer = ui.Panel("FuelParkingScreen", canvas);
  ui.Text(offer, "Fill the tank for 100 coins?");
  ui.Button("PayButton", offer, c, {-120, 80}, "Refuel", Bind(handler, &BusHandler::FuelRefil));
  // Closing hides the panel and also tells the handler that no fuel was bought. The out-of-fuel
  // panel further down only hides.
  ui.Button("CloseButton", offer, c, {120, 80}, "No thanks",
            [h = Handle<BusHandler>(handler), p = Handle<GameObject>(offer)] {
              if (p) p->SetActive(false);
              if (h) h->NoFuelRefil();
            });
  handler.fuelBuyPanel = offer;

  GameObject& full = ui.Panel("FuelFullScreen", canvas);
  ui.Text(full, "The tank is full.");
  ui.Button("OkButton", full, c, {0, 80}, "OK",
            [h = Handle<BusHandler>(handler), p = Handle<GameObject>(full)] {
              if (p) p->SetActive(false);
              if (h) h->NoFuelRefil();
            });
  handler.fuelTankFullPanel = full;

  // Declining leaves the stranded bus with the Fuel! button to ask again and the pause screen
  // to leave by; without it a player short of coins could close nothing.
  GameObject& empty = ui.Panel("LowFuelScreen", canvas);
  ui.Text(empty, "Out of fuel! Refill for 100 coins?");
  ui.Button("PayButton", empty, c, {-120, 80}, "Refuel", Bind(handler, &BusHandler::FuelRefil));
  ui.Button("CloseButton", empty, c, {120, 80}, "No thanks", Hide(empty));
  handler.LowFuelPanel = empty;
  // Under the right column's buttons, clear of the read-outs, the music player's box and the
  // banner strip, in the colour of a warning.
  auto& help = ui.WithIcon(ui.Button("HelpButton", hud, Anchor::TopRight(), {-93, 290}, "Fuel!",
                                     [p = Handle<GameObject>(empty)] {
                                       if (p) p->SetActive(true);
                                     },
                                     {170, 64}),
                           art::icons::Icon("fuel", art::palette::onPrimary));
  help.gameObject().GetComponent<platform::ui::Image>()->color = art::palette::danger;
  // Hidden from the start; the handler receives the button below and decides when it is shown.
  help.gameObject().SetActive(false);
  handler.helpButton = help.gameObject();

  // A video for coins keeps an empty tank from stranding a bus with an empty purse.
  GameObject& broke = ui.Panel("LowCoinsScreen", canvas);
  ui.Text(broke, "Not enough coins. Watch a video for coins?");
  // The video may not be ready yet; the prompt says so and offers to try again.
  auto watch = [] {
    // The manager is looked up on each click and not captured, so the button works whichever of
    // the two was created first.
    if (GameManager::instance) GameManager::instance->WatchVideoToGetCoins();
  };
  GameObject* noVideo = canvas.FindChild("NoVideoPanel");
  auto* prompt = noVideo ? noVideo->GetComponent<RewardedVideoPrompt>() : nullptr;
  ui.Button("WatchButton", broke, c, {-120, 80}, "Watch video",
            [h = Handle<BusHandler>(handler), p = Handle<GameObject>(broke),
             ask = prompt ? RewardedVideoPrompt::Asking(*prompt, watch) : watch] {
              if (p) p->SetActive(false);
              if (h) h->PurchacseCoins();
              ask();
            });
  ui.Button("CloseButton", broke, c, {120, 80}, "No thanks", Hide(broke));
  handler.lowAmoutWatchadPanel = broke;

  auto& refill = ui.scene().CreateObject("RefillImage", &hud).AddComponent<platform::ui::Image>();
  refill.Place(Anchor::Center(), {0, 120}, {120, 120});
  refill.gameObject().SetActive(false);
  handler.refillImage = refill.gameObject();
}

void BuildBusLooks(platform::Scene& scene, GameObject& bus, BusHandler& handler) {
  // The handler's material is created before DressBus runs, because the body, the door leaves and
  // the handler must all hold the same one for texture swaps to show.
  handler.busBodyMaterial = platform::MakeMaterial("bus_body", platform::MakeTexture("bus_clean"));
  handler.mudTexture = platform::MakeTexture("bus_mud");
  handler.soapTexture = platform::MakeTexture("bus_soap");
  // Walks over pointers to the two fields so that each new effect can be stored back through its
  // pointer. Both effects start inactive.
  for (auto* field : {&handler.MudWater, &handler.clearWater}) {
    GameObject& effect =
        scene.CreateObject(field == &handler.MudWater ? "MudWater" : "ClearWater", &bus);
    effect.SetActive(false);
    *field = effect;
  }
  GameObject& looks = DressBus(scene, bus, handler.busBodyMaterial);
  // Used without a check because DressBus adds this component to the object it returns. The mud
  // and clear water effects must exist by now, as they are dereferenced here.
  auto* dirt = looks.GetComponent<art::BusDirt>();
  dirt->mudWater = *handler.MudWater;
  dirt->sprays.emplace_back(*handler.clearWater);
}

// The guidance line plans over the walkable surface; its agent never walks.
void BuildGuidancePlanner(GameObject& line) {
  line.AddComponent<platform::NavMeshAgent>().speed = 0;
  line.AddComponent<NaveMeshLineRendererPath>();
}

// ---- The route ----

struct RouteBuild {
  // The members are references into the scene and the layout, so this struct is good only while
  // the builder runs. Listeners must not capture it.
  platform::Scene& scene;
  const CityLayout& city;
  GameObject& root;  // the level's root: shown when the level starts
  GameObject& bus;
  RCC_Modifier& hub;
  // Null when the bus has no BusHandler, so it is tested before each use.
  BusHandler* handler;
};

// The given height is dropped and the trigger is centred on the ground, so a 4 m high zone reaches
// 2 m above it. The heading turns the box, which keeps its length along the road.
GameObject& Zone(RouteBuild& b, const std::string& name, Vec3 at, float heading, Vec3 size) {
  GameObject& zone = Box(b.scene, name, &b.root, {at.x, 0, at.z}, size, true);
  zone.transform().SetRotation(platform::Quat::Euler(0, heading, 0));
  return zone;
}

// Leaving `zone` points the guidance line at `next`.
void OnLeaveGuideTo(GameObject& zone, GameObject& next, RCC_Modifier& hub) {
  auto& onward = zone.AddComponent<ItemTrigger>();
  // The path object is read when the trigger is left, not when the listener is added, so a path
  // swapped or removed in the meantime is respected.
  onward.ExitEvent.AddListener([h = Handle<RCC_Modifier>(hub), n = Handle<GameObject>(next)] {
    if (!h || !n || !h->PathObject) return;
    if (auto* guide = h->PathObject->GetComponent<NaveMeshLineRendererPath>())
      guide->ResetDestination(*n);
  });
}

// Lines the passengers up along the kerb beside the stop and registers each with it. The counter
// runs through all stops of the route, which keeps names distinct and varies the looks and
// footsteps from stop to stop.
void BuildPassengers(RouteBuild& b, BusStopTrigger& stop, const RoutePlace& place, int& counter) {
  RouteLooks looks{b.scene, b.city, b.root};
  const Vec3 right = HeadingRight(place.heading), forward = HeadingForward(place.heading);
  // Places lie on the lane's centre, so this is the sideways distance from there to the kerb.
  const float kerb = b.city.kerbOffset() - b.city.laneOffset();
  for (int i = 0; i < place.passengers; ++i) {
    GameObject& person = b.scene.CreateObject("Passenger" + std::to_string(counter++), &b.root);
    person.SetTag("Passenger");
    // The line is centred on the stop: three passengers stand at -1.1, 0 and 1.1 m along the road.
    const float along =
        (static_cast<float>(i) - static_cast<float>(place.passengers - 1) / 2) * 1.1f;
    // Every second passenger stands 0.8 m further back. With the kerb 4 m from the lane's centre,
    // they alternate between 5.2 and 6 m out.
    const float out = kerb + kKerbToPassengers + static_cast<float>(i % 2) * 0.8f;
    person.transform().SetPosition(place.position + right * out + forward * along);
    person.AddComponent<platform::Animator>();
    person.AddComponent<platform::NavMeshAgent>();
    // A trigger the size of a person with its feet at the object's origin, so it detects contact
    // without pushing the bus.
    auto& volume = person.AddComponent<platform::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.6f, 1.8f, 0.6f};
    volume.center = {0, 0.9f, 0};
    stop.Passengers.emplace_back(person.AddComponent<PassengerAI>());
    DressPassenger(looks, person, counter, place.heading);
    art::sound::AddFootsteps(person, counter);
    // Boarding first (the earlier component), then the passenger vanishes into the bus.
    auto& vanish = person.AddComponent<ItemTrigger>();
    vanish.EnterEvent.AddListener(
        [p = Handle<GameObject>(person), v = Handle<ItemTrigger>(vanish)] {
          if (p && v) v->DeActivate(*p);
        });
  }
}

// A shelter or canopy on the pavement behind the place, clear of the walkway.
void BuildRoadside(RouteBuild& b, GameObject& zone, const std::string& name, Vec3 size) {
  const float kerb = b.city.kerbOffset() - b.city.laneOffset();
  GameObject& side = b.scene.CreateObject(name, &zone);
  // In the zone's own space, so it turns with the place's heading. A shelter 1.5 m deep covers
  // 3.75 to 5.25 m past the kerb, behind the passengers, who stand at most 2 m past it.
  side.transform().SetLocalPosition({kerb + kKerbToShelter, size.y / 2, 0});
  side.AddComponent<platform::BoxCollider>().size = size;
}

// A service's offer says what it costs in this level.
void SayPrice(platform::Scene& scene, const char* label, const std::string& service, int coins) {
  // The label is found by its path in the scene. If it is missing the price is simply not shown,
  // and the service works as before.
  GameObject* object = scene.Find(label, true);
  auto* text = object ? object->GetComponent<platform::ui::Label>() : nullptr;
  if (text) text->text = service + " for " + std::to_string(coins) + " coins?";
}

// Creates the trigger zone for one place with the component that runs its service, and returns the
// zone so that BuildPlaces can link it to its neighbours. The index counts from 1 and ends up in
// the names of the stops.
GameObject& BuildPlace(RouteBuild& b, const RoutePlace& place, bool first, bool last, int index,
                       int& passengers) {
  RouteLooks looks{b.scene, b.city, b.root};
  switch (place.kind) {
    case PlaceKind::Stop: {
      GameObject& zone =
          Zone(b, "BusStop" + std::to_string(index), place.position, place.heading, kPlaceZone);
      auto& stop = zone.AddComponent<BusStopTrigger>();
      // On a route with a single place, that stop is both the first stop and the terminal.
      stop.isRegisterFirstStop = first;
      stop.isBusTerminal = last;
      BuildPassengers(b, stop, place, passengers);
      BuildRoadside(b, zone, "Shelter", {1.5f, 2.6f, 5});
      DressStop(looks, zone, index);
      if (first) DressAmbientProps(looks, place.position, place.heading);
      return zone;
    }
    case PlaceKind::FuelStation: {
      GameObject& zone = Zone(b, "FuelStation", place.position, place.heading, kPlaceZone);
      auto& station = zone.AddComponent<FuelStation>();
      // A negative charge means the level sets none, so the component's own default stays. The
      // price is written to the panel afterwards and so shows whichever applies.
      if (place.charge >= 0) station.ServiceCharges = place.charge;
      SayPrice(b.scene, "Canvas/FuelBuyScreen/Text", "Fill the tank", station.ServiceCharges);
      station.refillSpeed = place.refillSpeed;
      BuildRoadside(b, zone, "Pump", {1, 2, 1.5f});
      DressFuelStation(looks, zone);
      art::sound::AddSoundWhile(b.scene, zone, art::sound::FuelPump(), 0.8f,
                                [s = Handle<FuelStation>(station)] { return s && s->isPlayer; });
      return zone;
    }
    case PlaceKind::FuelParking: {
      // This zone gets no service component, so BuildPlaces links it onward through an exit
      // trigger.
      GameObject& zone = Zone(b, "FuelParking", place.position, place.heading, kPlaceZone);
      DressFuelStation(looks, zone);
      return zone;
    }
    case PlaceKind::WashPoint: {
      GameObject& zone = Zone(b, "WashPoint", place.position, place.heading, kPlaceZone);
      auto& wash = zone.AddComponent<WashPoint>();
      if (place.charge >= 0) wash.ServiceCharges = place.charge;
      SayPrice(b.scene, "Canvas/WashServiceScreen/Text", "Wash the bus", wash.ServiceCharges);
      wash.washTime = place.washTime;
      GameObject& spray = b.scene.CreateObject("WaterSpray", &zone);
      spray.SetActive(false);
      wash.WaterSpray = spray;
      GameObject& rig = b.scene.CreateObject("WashRig", &zone);
      auto& anim = rig.AddComponent<platform::Animator>();
      // The animator starts disabled so that the rig stands still until a wash begins.
      anim.SetEnabled(false);
      wash.washAnim = anim;
      DressWashPoint(looks, zone, wash);
      art::sound::AddSoundWhile(b.scene, zone, art::sound::WashBrushes(), 0.9f,
                                [w = Handle<WashPoint>(wash)] { return w && w->isPlayer; });
      // The wash's spray washes the bus's paint clean.
      if (auto* dirt = b.bus.GetComponentInChildren<art::BusDirt>(true))
        dirt->sprays.emplace_back(spray);
      return zone;
    }
  }
  // Reached only for a kind outside the enum; the level's root stands in so that there is still an
  // object to return.
  return b.root;
}

// Only a stop turns into the terminal by being last. A fuel or wash place at the end of the route
// keeps its own kind.
LegKind LegOf(PlaceKind kind, bool last) {
  switch (kind) {
    case PlaceKind::Stop:
      return last ? LegKind::Terminal : LegKind::Stop;
    case PlaceKind::FuelStation:
      return LegKind::FuelStation;
    case PlaceKind::FuelParking:
      return LegKind::FuelParking;
    case PlaceKind::WashPoint:
      return LegKind::WashPoint;
  }
  return LegKind::Stop;
}

// Works in three passes: it builds every place, then chains the stops, then links each place to
// the next. The links need both neighbours to exist, so they cannot be made while the places are
// still being built. The legs are stored in the same order as the places.
void BuildPlaces(RouteBuild& b, const LevelRoute& route) {
  auto& legs = b.root.AddComponent<CityRoute>().legs;
  std::vector<GameObject*> objects;
  int passengers = 0;
  for (std::size_t i = 0; i < route.places.size(); ++i) {
    const bool last = i + 1 == route.places.size();
    objects.push_back(
        &BuildPlace(b, route.places[i], i == 0, last, static_cast<int>(i) + 1, passengers));
    legs.push_back({LegOf(route.places[i].kind, last), *objects.back()});
  }
  // Stops are served in the route's order.
  Handle<BusStopTrigger> previous;
  for (GameObject* place : objects)
    if (auto* stop = place->GetComponent<BusStopTrigger>()) {
      // Places of other kinds are skipped. For stop, fuel station, stop, the second stop's
      // previous is the first one, whose own previous stays empty.
      stop->previousStop = previous;
      previous = stop;
    }
  // Each place hands the guidance on to the next one.
  for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
    GameObject& here = *objects[i];
    GameObject& next = *objects[i + 1];
    if (auto* stop = here.GetComponent<BusStopTrigger>()) {
      stop->NextPoint = next;  // the stop moves the guidance on once it has been served
    } else if (auto* wash = here.GetComponent<WashPoint>()) {
      wash->TerminalPoint = next;
    } else {
      OnLeaveGuideTo(here, next, b.hub);
    }
  }
}

void BuildZones(RouteBuild& b, const LevelRoute& route) {
  RouteLooks looks{b.scene, b.city, b.root};
  // Null when there is no handler or it has no water effect; DressZone is given the pointer either
  // way.
  GameObject* washWater = b.handler && b.handler->clearWater ? &*b.handler->clearWater : nullptr;
  for (const RouteZone& z : route.zones) {
    DressZone(looks, Zone(b, z.name, z.position, z.heading, kAcrossRoadZone), z.name, washWater,
              b.bus.GetComponentInChildren<art::BusDirt>(true));
    // The name decides here: this zone also gets a bay object at its centre, 0.4 m above the
    // ground, which the handler keeps as the bus's position in the station. Should a route hold
    // several such zones, the last one counts.
    if (z.name == "SoapPoint" && b.handler) {
      GameObject& bay = b.scene.CreateObject("SoapBay", &b.root);
      bay.transform().SetPosition({z.position.x, 0.4f, z.position.z});
      b.handler->busPositionInStation = bay;
    }
  }
}

// Makes one line object and a trigger for each checkpoint. The path list keeps the route's order,
// and numbering in the names starts at 1. A route without checkpoints gets no line at all.
void BuildCheckpoints(RouteBuild& b, const LevelRoute& route) {
  if (route.checkpoints.empty()) return;
  GameObject& line = b.scene.CreateObject("CheckpointLine", &b.root);
  auto& drawn = line.AddComponent<platform::LineRenderer>();
  auto& path = line.AddComponent<PathVizualizer>();
  path.lineRenderer = drawn;
  path.Player = b.bus;
  for (std::size_t i = 0; i < route.checkpoints.size(); ++i) {
    const RouteCheckpoint& c = route.checkpoints[i];
    GameObject& zone =
        Zone(b, "Checkpoint" + std::to_string(i + 1), c.position, c.heading, {28, 6, 4});
    zone.AddComponent<PathHelper>().isSaveGame = c.save;
    path.pathMain.emplace_back(zone);
  }
}

// ---- Traffic: cars round the blocks, keeping the block on their right ----

struct BlockLoop {
  // The two lists run in parallel: an entry in junctionAt is true where the lane point of the same
  // index is a stop line.
  std::vector<Vec3> lane;
  std::vector<bool> junctionAt;
};

std::vector<BlockLoop> BlockLoops(const CityLayout& city) {
  constexpr float kStopLineBack = 6;  // m before the turn, clear of the crossing street
  const float o = city.laneOffset();
  std::vector<BlockLoop> loops;
  // Only blocks with a street on all four sides get a loop, so the outer blocks at the city's rim
  // have none. Fewer than two avenues or streets give no loops.
  for (std::size_t i = 0; i + 1 < city.avenues.size(); ++i)
    for (std::size_t j = 0; j + 1 < city.streets.size(); ++j) {
      // The lane lies on the side of the street nearer the block. Avenues at 0 and 100 with a lane
      // offset of 3 give x from 3 to 97.
      const float x0 = city.avenues[i] + o, x1 = city.avenues[i + 1] - o;
      const float z0 = city.streets[j] + o, z1 = city.streets[j + 1] - o;
      // Clockwise seen from above with z to the north, which keeps the block on the car's right.
      // Reversing the order would put the cars in the wrong lane.
      const Vec3 corners[] = {{x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}};
      BlockLoop loop;
      for (int k = 0; k < 4; ++k) {
        const Vec3 here = corners[k], next = corners[(k + 1) % 4];
        const Vec3 run = next - here;
        const float length = std::sqrt(run.x * run.x + run.z * run.z);
        loop.lane.push_back(here);
        loop.junctionAt.push_back(false);
        // Each side adds its corner and then a stop line short of the next corner. A side running
        // from x 3 to 97 gets its stop line at 91. A loop therefore has eight points, with corners
        // at even indices and stop lines at odd ones.
        loop.lane.push_back(next - run * (kStopLineBack / length));
        loop.junctionAt.push_back(true);
      }
      loops.push_back(std::move(loop));
    }
  return loops;
}

void BuildTraffic(RouteBuild& b, int cars) {
  const std::vector<BlockLoop> loops = BlockLoops(b.city);
  if (loops.empty()) return;
  RouteLooks looks{b.scene, b.city, b.root};
  for (int k = 0; k < cars; ++k) {
    // Cars are dealt out to the loops in turn, so no loop gets a second car before each of them
    // has one.
    const BlockLoop& loop = loops[static_cast<std::size_t>(k) % loops.size()];
    GameObject& car = b.scene.CreateObject("TrafficCar" + std::to_string(k + 1), &b.root);
    car.SetTag("TrafficCar");
    auto& body = car.AddComponent<platform::Rigidbody>();
    // Kinematic, so the physics does not push the car about; its TrafficCar component moves it.
    body.isKinematic = true;
    body.mass = 1300;
    auto& shell = car.AddComponent<platform::BoxCollider>();
    shell.size = {1.9f, 1.5f, 4.5f};
    shell.center = {0, 0.75f, 0};
    auto& driver = car.AddComponent<TrafficCar>();
    driver.lane = loop.lane;
    driver.junctionAt = loop.junctionAt;
    // Cruise speeds repeat as 8, 9 and 10, so cars do not all move in step.
    driver.cruiseSpeed = 8 + static_cast<float>(k % 3);
    const int lap = k / static_cast<int>(loops.size());
    // The start index is always even, so a car begins at a corner and never on a stop line. With
    // four loops, car 5 is on lap 1 and odd, which gives 2 + 4 = 6, while car 1 on the same loop
    // starts at 4.
    driver.PlaceAt((lap * 2 + (k % 2) * 4) % static_cast<int>(loop.lane.size()));
    DressTrafficCar(looks, car, k);
    art::sound::AddCarSound(b.scene, car, static_cast<std::uint32_t>(k + 1)).blocked =
        [d = Handle<TrafficCar>(driver)] { return d && d->held(); };
  }
}

// Where the route's places stand on the pavement, and its zones on the road: no lamp or tree
// may stand in their way.
std::vector<Vec3> KeepClear(const CityLayout& city, const LevelRoute& route) {
  // A place's position is in the lane, so it is moved to the right, to 2 m past the kerb, where
  // lamps and trees would stand. Zones are kept clear at their own position.
  std::vector<Vec3> clear;
  for (const RoutePlace& place : route.places)
    clear.push_back(place.position +
                    HeadingRight(place.heading) * (city.kerbOffset() - city.laneOffset() + 2));
  for (const RouteZone& zone : route.zones) clear.push_back(zone.position);
  return clear;
}

// The level the stored selection names; the first one when it names none, as the level
// controller does.
std::pair<int, int> Selection(const LevelCatalogue& catalogue) {
  // Both numbers come from storage and may not fit the catalogue, so they are checked before they
  // index anything. If either is out of range both fall back to 0, not just the bad one.
  const int mode = Config::GetIntegerKeyValue(Config::SelectedModeKey);
  const int level = Config::GetIntegerKeyValue(Config::ModeKey(Config::SelectedLevelKey));
  if (mode >= 0 && mode < static_cast<int>(catalogue.modes.size()) && level >= 0 &&
      level < static_cast<int>(catalogue.modes[static_cast<std::size_t>(mode)].levels.size()))
    return {mode, level};
  return {0, 0};
}

const LevelEntry* SelectedLevel(const LevelCatalogue& catalogue, int mode, int level) {
  // Still needed after Selection, because its fallback of mode 0, level 0 does not exist in an
  // empty catalogue. Only upper bounds are tested, so callers must pass numbers that are not
  // negative.
  if (mode >= static_cast<int>(catalogue.modes.size())) return nullptr;
  const auto& levels = catalogue.modes[static_cast<std::size_t>(mode)].levels;
  return level < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(level)]
                                                 : nullptr;
}

// A level that cannot be played fairly is never played: nothing on it completes it, and the
// objective says why. Autoplay sees the marker and reports the level as not played.
void RefuseLevel(platform::Scene& scene, GameObject& levelRoot, const std::string& why) {
  platform::Log::Error(why);
  // Searched for by path under this level's root, so the parking bays of other levels stay as they
  // are.
  if (GameObject* bay = scene.Find(levelRoot.path() + "/LevelParking", true)) bay->SetActive(false);
  scene.CreateObject(kLevelRefusedMarker);
  // The level's entry is found by comparing its root object with this one, and its objective text
  // is replaced by the reason for the refusal.
  if (auto* gm = scene.FindObjectOfType<GameManager>(true))
    for (auto& mode : gm->Gamelevels)
      for (auto& level : mode._gamelevels)
        if (level._levels.get() == &levelRoot) level.LevelObjective = why;
}

}  // namespace

// The folder is captured by value because the returned builder runs later, each time the scene is
// loaded.
platform::SceneBuilder CityContentBuilder(std::filesystem::path dataDir) {
  return [dataDir](platform::Scene& scene) {
    const CityLayout& city = SharedCityLayout(dataDir);
    // A failed build is only remembered here. It is acted on further down, after the level's own
    // reasons for refusal have been checked, so those are reported first.
    const bool walkable = BuildCity(scene, city, dataDir);

    GameObject* bus = scene.Find("Bus", true);
    auto* hub = bus ? bus->GetComponent<RCC_Modifier>() : nullptr;
    GameObject* canvas = scene.Find("Canvas", true);
    // The tests run from left to right, so the hub is known to exist before its path object is
    // read. The city still gets its dressing, with nothing to keep clear, so the scene is not left
    // bare.
    if (!bus || !hub || !canvas || !hub->PathObject) {
      platform::Log::Error("City content needs the gameplay scene's bus and canvas; none built");
      DressCity(scene, city, {});
      return;
    }
    auto* handler = bus->GetComponent<BusHandler>();
    Ui ui(scene);
    // Without a handler the bus gets no service panels, minimap or looks, but the route is still
    // built.
    if (handler) {
      BuildBusControls(ui, *canvas, *handler, *hub);
      BuildMinimap(ui, *canvas->FindChild("HUD"), city, *bus,
                   hub->PathObject->GetComponent<platform::LineRenderer>());
      BuildBusLooks(scene, *bus, *handler);
    }
    BuildGuidancePlanner(*hub->PathObject);

    const LevelCatalogue& catalogue = SharedLevelCatalogue(dataDir);
    const auto [mode, level] = Selection(catalogue);
    // Modes are counted from 0 in the object names and levels from 1, so the stored selection 0, 0
    // leads to "Levels/Mode0/Level1".
    GameObject* root = scene.Find(
        "Levels/Mode" + std::to_string(mode) + "/Level" + std::to_string(level + 1), true);
    const LevelEntry* entry = SelectedLevel(catalogue, mode, level);
    // Dressing comes before the refusals, so a refused level still shows a finished city. The
    // route's places are passed along to keep lamps and trees out of their way.
    DressCity(scene, city,
              entry && entry->route ? KeepClear(city, *entry->route) : std::vector<Vec3>{});
    if (!root || !entry) return;
    // The refusals come before the route is dereferenced below, and each one returns, so a refused
    // level gets no places, zones, checkpoints or traffic.
    if (!entry->playable()) return RefuseLevel(scene, *root, entry->refusal);
    if (auto why = RefusalOutsideCity(catalogue, mode, level, city.extent))
      return RefuseLevel(scene, *root, *why);
    if (!walkable)
      return RefuseLevel(scene, *root,
                         "Mode " + std::to_string(mode) + " level " + std::to_string(level + 1) +
                             " is not played: the city's walkable surface could not be built");
    const LevelRoute& route = *entry->route;
    // The level sets how much fuel the bus starts with; a bus without a vehicle controller is left
    // alone.
    if (auto* vehicle = bus->GetComponent<platform::VehicleController>())
      vehicle->fuelTank = route.fuel;
    RouteBuild build{scene, city, *root, *bus, *hub, handler};
    BuildPlaces(build, route);
    BuildZones(build, route);
    BuildCheckpoints(build, route);
    BuildTraffic(build, route.traffic);
  };
}

void BuildCityContent(platform::Scene& scene) {
  CityContentBuilder(DefaultDataDir())(scene);
}

}  // namespace scenes
