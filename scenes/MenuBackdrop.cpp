#include "scenes/MenuBackdrop.h"

#include "platform/render/Material.h"
#include "platform/weather/SkyAndWeather.h"
#include "scenes/BusDressing.h"
#include "scenes/CityDressing.h"
#include "scenes/CityLayout.h"

namespace scenes {

using platform::GameObject;

void BuildMenuBackdrop(platform::Scene& scene, const std::filesystem::path& dataDir) {
  const CityLayout& city = SharedCityLayout(dataDir);
  GameObject& root = scene.CreateObject("Backdrop");
  DressCity(scene, city, {}).SetParent(&root);
  GameObject& bus = scene.CreateObject("Bus", &root);
  const float avenue = city.avenues.size() > 1 ? city.avenues[city.avenues.size() / 2] : 0;
  bus.transform().SetPosition({avenue + city.laneOffset(), 0, -40});
  DressBus(scene, bus, platform::MakeMaterial("bus_body", platform::MakeTexture("bus_clean")));
  root.AddComponent<platform::weather::SkyAndWeather>();
}

}  // namespace scenes
