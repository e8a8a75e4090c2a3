// The settings screen's three volumes (master, music, effects): each tap steps one down by a
// quarter, and from silence back to full. Stored, and handed to the mixer at once.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"

class VolumeSettings : public platform::Component {
 public:
  enum Kind { Master, Music, Effects };
  static inline const std::array<std::string, 3> Keys = {"MasterVolume", "MusicVolume",
                                                         "EffectsVolume"};

  std::array<platform::Handle<platform::ui::Label>, 3> Captions;  // "Master 75%" and so on

  void Step(Kind kind);
  void Start() override;

  // The stored volumes (full when never set) into the mixer: at start-up, so that a level
  // started directly is heard as the player left it.
  static void Apply(platform::Engine& engine);

 private:
  void Paint();
};
