#include "scenes/StartupScene.h"

#include "platform/audio/AudioSource.h"
#include "state/GameConfiguration.h"
#include "state/SoundsController.h"

namespace scenes {

void BuildStartupScene(platform::Scene& scene) {
  scene.CreateObject("GameConfiguration").AddComponent<GameConfiguration>();

  platform::GameObject& audio = scene.CreateObject("SoundsController");
  auto& music = scene.CreateObject("MusicPlayer", &audio).AddComponent<platform::AudioSource>();
  auto& sfx = scene.CreateObject("ButtonSfxPlayer", &audio).AddComponent<platform::AudioSource>();
  auto& sounds = audio.AddComponent<SoundsController>();
  sounds.MusicPlayer = music;
  sounds.ButtonSfxPlayer = sfx;
  sounds.MainmenuMusic = platform::MakeClip("mainmenu_music", 60);
  sounds.GamePlayMusic = platform::MakeClip("gameplay_music", 60);
  sounds.LevelCompleteMusic = platform::MakeClip("level_complete", 4);
  sounds.LevelFailMusic = platform::MakeClip("level_fail", 3);
  sounds.ButtonClickSFX = platform::MakeClip("button_click", 0.15f);
  sounds.SpecialButtonSfx = platform::MakeClip("special_button", 0.4f);
  sounds.HornSound = platform::MakeClip("horn", 0.8f);
}

}  // namespace scenes
