// Everything the player's bus sounds like, driven from its vehicle state each frame: the
// diesel by rpm and load, a valve click at each gear change, the turbo's air when the pedal
// lifts after a pull, the air brake letting go once the bus stands, the reverse beeper, the
// indicators while it turns at a junction, tyre squeal when it slides or brakes hard, door
// hiss and thump as the doors move, and a thump for each hit, as hard as the hit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "art/sound/EngineVoice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace art::sound {

class BusSounds : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> engineSound;  // plays `voice`
  platform::Handle<platform::AudioSource> effects;      // one-shots
  platform::Handle<platform::AudioSource> reverse;
  platform::Handle<platform::AudioSource> indicators;
  platform::Handle<platform::AudioSource> squeal;
  std::shared_ptr<EngineVoice> voice = std::make_shared<EngineVoice>();
  std::string doorParameter = "DoorOpen";  // the bus animation's door flag
  // The horn sounds exactly as long as this button is held: `horn` hears each press and
  // release.
  platform::Handle<platform::ui::Button> hornButton;
  std::function<void(bool down)> horn;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const platform::Collision& contact) override;

 private:
  float Turning(bool running, float rpm, float idle, float dt);
  void FollowEngine(float dt);
  void FollowBrakes(float dt);
  void FollowTyres(float dt);
  void FollowDoors();
  void FollowHorn();
  static void Hold(platform::AudioSource* loop, bool on);

  int gear_ = 0;
  float turning_ = 0;    // rpm the engine sounds at
  float shiftDip_ = 0;   // seconds left of the load easing off for a gear change
  float pulled_ = 0;     // seconds the pedal has been well down
  bool moving_ = false;  // since the last stand
  float standing_ = 0;   // seconds at a stand after moving
  float lastHit_ = 10;   // seconds since the last thump
  bool doorOpen_ = false;
  bool hornDown_ = false;
};

// Adds the bus's sound players (as children, so the bus's own player stays its horn) and the
// component that drives them; the bus's own player gets the horn.
BusSounds& AddBusSounds(platform::Scene& scene, platform::GameObject& bus);

}  // namespace art::sound
