/*
 * Draws the bus, its goal and a dotted route on a fixed north-up map. Each LateUpdate places the
 * arrow, then shows or hides the guidance widgets together, and with guidance on measures the
 * route from the bus through its corners and hands it to LayTrail.
 */
#include "play/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Text.h"

platform::Vec2 Minimap::ToMap(platform::Vec3 world) const {
  // The map covers `extent` metres each way from the world's origin: with side 200 and extent 500,
  // x = 250 lands 50 right of centre. Points beyond that are held at the edge.
  const float k = side / (2 * extent);
  const float half = side / 2;
  return {std::clamp(world.x * k, -half, half), std::clamp(-world.z * k, -half, half)};
}

void Minimap::Awake() {
  TickOnlyIfSeen();
}

void Minimap::LateUpdate() {
  if (!bus || !arrow) return;
  const platform::Vec3 at = bus->transform().position();
  arrow->offset = ToMap(at);
  // Heading about y, clockwise seen from above, is the arrow's clockwise turn on a north-up map.
  const float heading = bus->transform().eulerAngles().y;
  arrow->transform().SetRotation(platform::Quat::Euler(0, 0, -heading));
  const bool guiding =
      guidance && guidance->gameObject().activeInHierarchy() && guidance->positionCount() > 0;
  if (target) target->gameObject().SetActive(guiding);
  for (auto& dot : trail)
    if (dot) dot->gameObject().SetActive(guiding);
  if (distanceText) distanceText->gameObject().SetActive(guiding);
  if (!guiding) return;
  const platform::Vec3 goal = guidance->positions().back();
  if (target) target->offset = ToMap(goal);
  float metres = 0;
  platform::Vec3 from = at;
  for (const platform::Vec3& corner : guidance->positions()) {
    metres += platform::Distance(from, corner);
    from = corner;
  }
  if (distanceText)
    distanceText->text = platform::ToText(static_cast<int>(std::lround(metres))) + " m";
  // Starting the way at the bus gives it at least two points, which LayTrail needs for its first
  // leg.
  std::vector<platform::Vec3> way{at};
  way.insert(way.end(), guidance->positions().begin(), guidance->positions().end());
  LayTrail(way, metres);
}

void Minimap::LayTrail(const std::vector<platform::Vec3>& way, float length) {
  std::size_t leg = 1;
  float walked = 0;  // metres to the start of `leg`
  for (std::size_t i = 0; i < trail.size(); ++i) {
    if (!trail[i]) continue;
    // Dots divide the way evenly without touching its ends: three dots on 80 m sit at 20, 40 and
    // 60. The distance only grows, so `leg` and `walked` carry on from dot to dot.
    const float at = length * static_cast<float>(i + 1) / static_cast<float>(trail.size() + 1);
    while (leg + 1 < way.size() && walked + platform::Distance(way[leg - 1], way[leg]) < at) {
      walked += platform::Distance(way[leg - 1], way[leg]);
      ++leg;
    }
    // The minimum keeps coinciding corners from causing a division by zero.
    const float span = std::max(platform::Distance(way[leg - 1], way[leg]), 1e-3f);
    const float k = std::clamp((at - walked) / span, 0.0f, 1.0f);
    const platform::Vec3 a = way[leg - 1], b = way[leg];
    trail[i]->offset = ToMap({a.x + (b.x - a.x) * k, 0, a.z + (b.z - a.z) * k});
  }
}
