#include "art/animation/BusDirt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace art {

namespace {
constexpr float kMudLevel = 0.7f;     // a splash through mud: the lower body and more
constexpr float kSplashSeconds = 3;   // to fully dirty while driving through muddy water
constexpr float kSoakSeconds = 0.7f;  // to running wet under a spray
}  // namespace

bool BusDirt::Washing() const {
  if (body->mainTexture && body->mainTexture->name == soapTexture) return true;
  return std::any_of(sprays.begin(), sprays.end(),
                     [](const auto& spray) { return spray && spray->activeInHierarchy(); });
}

void BusDirt::Awake() {
  TickOnlyIfSeen();
}

void BusDirt::Update() {
  if (!body) return;
  if (body->mainTexture != seen_) {
    seen_ = body->mainTexture;
    if (seen_ && seen_->name == mudTexture) body->dirt = std::max(body->dirt, kMudLevel);
  }
  const platform::Vec3 at = transform().position();
  for (const platform::Vec3& puddle : puddles)
    if (std::hypot(at.x - puddle.x, at.z - puddle.z) < puddleRadius)
      body->dirt = std::max(body->dirt, kMudLevel);
  const float dt = engine().time().deltaTime;
  if (mudWater && mudWater->activeInHierarchy()) body->dirt += dt / kSplashSeconds;
  const bool washing = Washing();
  if (washing) body->dirt -= dt / std::max(washSeconds, 0.1f);
  body->dirt = std::clamp(body->dirt, 0.0f, 1.0f);
  // Soaked within a second of the spray, drying slowly once it stops.
  body->wet += washing ? dt / kSoakSeconds : -dt / std::max(drySeconds, 0.1f);
  body->wet = std::clamp(body->wet, 0.0f, 1.0f);
}

}  // namespace art
