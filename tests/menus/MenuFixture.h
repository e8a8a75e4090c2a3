// A headless engine with the audio controller, a record of every sound started, log capture and
// helpers that build the few widgets a menu test needs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "state/GameConfiguration.h"
#include "state/SoundsController.h"

// Stands in for the audio output and keeps the name of each clip as it starts, in order. Tests
// count these names to learn which sounds a tap caused.
class SoundLog final : public platform::AudioBackend {
 public:
  std::vector<std::string> started;
  void Started(const platform::AudioSource&, const platform::AudioClip& clip, bool) override {
    started.push_back(clip.name);
  }
  // Stops and pauses are ignored, since only starts are counted.
  void Stopped(const platform::AudioSource&) override {}
  void SetPaused(bool) override {}
  int Count(const std::string& name) const {
    // The comparison adds 1 for a match and 0 otherwise.
    int n = 0;
    for (const auto& s : started) n += s == name;
    return n;
  }
};

class MenuFixture : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the log and the sound record outlive the engine
  // that reports to them.
  platform::CaptureLog log;
  SoundLog sounds;
  platform::Engine engine;

  MenuFixture() {
    // These settings are static and keep their values between tests, so each test starts them from
    // 0.
    GameConfiguration::MusicFx = GameConfiguration::SoundFx = 0;
    engine.system<platform::AudioSystem>().SetBackend(&sounds);
  }
  // Detaches the record while both it and the engine still exist, so the teardown of the scene
  // reports nothing to it.
  ~MenuFixture() override { engine.system<platform::AudioSystem>().SetBackend(nullptr); }

  // Without a parent the object becomes a root of the active scene.
  platform::GameObject& Make(const std::string& name, platform::GameObject* parent = nullptr) {
    return engine.activeScene().CreateObject(name, parent);
  }
  platform::ui::Label& MakeLabel(const std::string& name, platform::GameObject* parent = nullptr) {
    return Make(name, parent).AddComponent<platform::ui::Label>();
  }
  platform::ui::Button& MakeButton(const std::string& name,
                                   platform::GameObject* parent = nullptr) {
    auto& object = Make(name, parent);
    // The image carries the sprites that the lock and highlight checks read.
    object.AddComponent<platform::ui::Image>();
    return object.AddComponent<platform::ui::Button>();
  }
  // The audio controller with its click and special sounds; call inside a Build.
  void MakeSoundsController() {
    auto& root = Make("Sounds");
    auto& controller = root.AddComponent<SoundsController>();
    // Music and effects get separate sources, each on a child object of its own.
    controller.MusicPlayer = Make("Music", &root).AddComponent<platform::AudioSource>();
    controller.ButtonSfxPlayer = Make("Sfx", &root).AddComponent<platform::AudioSource>();
    // The clip names matter: Clicks and Specials count starts by "click" and "special".
    controller.ButtonClickSFX = platform::MakeClip("click", 0.1f);
    controller.SpecialButtonSfx = platform::MakeClip("special", 0.1f);
    controller.MainmenuMusic = platform::MakeClip("menu_music", 30);
  }
  int Clicks() const { return sounds.Count("click"); }
  int Specials() const { return sounds.Count("special"); }
  platform::PreferenceStore& prefs() { return engine.prefs(); }
  void RunSeconds(double seconds) { engine.RunFor(seconds); }
};
