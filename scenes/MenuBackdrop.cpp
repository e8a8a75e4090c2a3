/*
 * Assembles the menu's view from the same dressing functions the levels use: city blocks first,
 * then the town's dressing, one stop, a bus and the sky. The bus and the stop share one point in a
 * lane of the middle avenue, so they line up.
 */
#include "scenes/MenuBackdrop.h"

#include "platform/render/Material.h"
#include "platform/weather/SkyAndWeather.h"
#include "scenes/BusDressing.h"
#include "scenes/CityContent.h"
#include "scenes/CityDressing.h"
#include "scenes/CityLayout.h"
#include "scenes/RouteDressing.h"

namespace scenes {

using platform::GameObject;

void BuildMenuBackdrop(platform::Scene& scene, const std::filesystem::path& dataDir) {
  const CityLayout& city = SharedCityLayout(dataDir);
  GameObject& root = scene.CreateObject("Backdrop");
  // Five avenues pick index 2, and so do four; with fewer than two the stop is placed around x =
  // 0.
  const float avenue = city.avenues.size() > 1 ? city.avenues[city.avenues.size() / 2] : 0;
  const platform::Vec3 stop{avenue + city.laneOffset(), 0, -40};
  // The town's buildings stand on its blocks' colliders, as in a level.
  BuildBlocks(scene, city, scene.CreateObject("City"));
  DressCity(scene, city, {stop}).SetParent(&root);
  GameObject& bay = scene.CreateObject("Stop", &root);
  bay.transform().SetPosition(stop);
  RouteLooks looks{scene, city, root};
  DressStop(looks, bay, 0);
  GameObject& bus = scene.CreateObject("Bus", &root);
  bus.transform().SetPosition(stop);
  DressBus(scene, bus, platform::MakeMaterial("bus_body", platform::MakeTexture("bus_clean")));
  root.AddComponent<platform::weather::SkyAndWeather>();
}

}  // namespace scenes
