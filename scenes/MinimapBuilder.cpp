/*
 * Creates the minimap's HUD images once and hands them to a Minimap component, together with the
 * bus, the city's extent and the map's side in pixels. The streets are baked into one sprite here,
 * while the trail dots, target, arrow and distance label are separate children of the map image
 * for the component to drive.
 */
#include "scenes/MinimapBuilder.h"

#include "art/Palette.h"
#include "art/icons/Icons.h"
#include "play/Minimap.h"

namespace scenes {
namespace {

using platform::ui::Anchor;
using platform::ui::Shape;

constexpr float kSide = 170;  // pixels

Shape Strip(platform::ui::ScreenRect box, platform::ui::Color color) {
  Shape s;
  s.box = box;
  s.color = color;
  return s;
}

// The streets as strips of the unit square, north up.
platform::ui::SpriteRef StreetMap(const CityLayout& city) {
  // World coordinates run from -extent to +extent and are scaled to 0..1. With extent 100 and a
  // road 10 wide, span is 200 and road 0.05, so an avenue at x = -50 starts at 0.25 - 0.025 =
  // 0.225.
  const float span = 2 * city.extent, road = city.roadWidth / span;
  std::vector<Shape> shapes{Strip({0, 0, 1, 1}, art::palette::busWindowBand)};
  for (float x : city.avenues)
    shapes.push_back(Strip({(x + city.extent) / span - road / 2, 0, road, 1}, art::palette::kerb));
  // z is subtracted from the extent because box y grows downwards: the northern edge must land at
  // 0.
  for (float z : city.streets)
    shapes.push_back(Strip({0, (city.extent - z) / span - road / 2, 1, road}, art::palette::kerb));
  return platform::ui::MakeSprite("street_map", std::move(shapes));
}

}  // namespace

void BuildMinimap(HudBuilder& ui, platform::GameObject& hud, const CityLayout& city,
                  platform::GameObject& bus, platform::LineRenderer* guidance) {
  auto& map = ui.Image("Minimap", hud, Anchor::TopLeft(), {100, 232}, {kSide, kSide});
  map.sprite = StreetMap(city);
  map.framesChildren = true;
  auto& minimap = map.gameObject().AddComponent<Minimap>();
  minimap.bus = bus;
  // Guidance is optional; when null, the component's field keeps its default.
  if (guidance) minimap.guidance = *guidance;
  minimap.extent = city.extent;
  minimap.side = kSide;
  for (int i = 0; i < 16; ++i) {
    auto& dot =
        ui.Image("Trail" + std::to_string(i + 1), map.gameObject(), Anchor::Center(), {}, {6, 6});
    dot.color = art::palette::success;
    minimap.trail.emplace_back(dot);
  }
  auto& target = ui.Image("Target", map.gameObject(), Anchor::Center(), {}, {26, 26});
  target.sprite = art::icons::Icon("stop", art::palette::accent);
  minimap.target = target;
  auto& arrow = ui.Image("BusArrow", map.gameObject(), Anchor::Center(), {}, {26, 26});
  arrow.sprite = art::icons::BusArrow();
  minimap.arrow = arrow;
  auto& distance =
      ui.Label("DistanceText", map.gameObject(), Anchor::Bottom(), {0, 16}, {110, 26}, "");
  distance.color = art::palette::onPrimary;
  distance.background = art::palette::hudPlate;
  distance.fontSize = 16;
  minimap.distanceText = distance;
}

}  // namespace scenes
