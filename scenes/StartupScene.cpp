/*
 * Creates the game's shared services as scene objects: configuration, ads with their banners and
 * analytics, and the audio players with their clips. The builder only creates components and fills
 * in their fields; the components do their own work once they run. The click clip must be assigned
 * before it is registered with the audio system.
 */
#include "scenes/StartupScene.h"

#include "art/music/Music.h"
#include "art/sound/CoinJingle.h"
#include "art/sound/UiClips.h"
#include "art/sound/VehicleClips.h"
#include "menus/VolumeSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "scenes/DataDir.h"
#include "services/AdmobNativeBanner.h"
#include "services/AdsManager.h"
#include "services/FireBaseHandler.h"
#include "state/GameConfiguration.h"
#include "state/SoundsController.h"

namespace scenes {
namespace {

void CreateAdsManager(platform::Scene& scene) {
  using Pos = platform::banner::AdPosition;
  platform::GameObject& root = scene.CreateObject("AdsManager");
  auto& ads = root.AddComponent<AdsManager>();
  // Creates one banner under the ads object and fills in its fields. isOnStart keeps its default
  // of false, so no banner is requested until something calls ShowBanner or RequestBanner on it.
  auto banner = [&](const char* name, const char* unit, AdmobNativeBanner::BannerSize size,
                    Pos position) -> AdmobNativeBanner& {
    auto& view = scene.CreateObject(name, &root).AddComponent<AdmobNativeBanner>();
    view.Android_ID = unit;
    view.SelectBannerType = size;
    view.BannerPosition = position;
    return view;
  };
  ads.BigBanner = banner("BigBanner", "citybus-banner-big",
                         AdmobNativeBanner::MEDIUM_RECTANGLE_300X250, Pos::BottomRight);
  ads.SmallBanner =
      banner("SmallBanner", "citybus-banner-small", AdmobNativeBanner::BANNER_320X50, Pos::Top);
  // LARGE_BANNER_320X100 is turned into the SDK's smart banner size by AdmobNativeBanner, so the
  // 320x100 in the name is not what gets requested.
  ads.Smartbanner = banner("Smartbanner", "citybus-banner-smart",
                           AdmobNativeBanner::LARGE_BANNER_320X100, Pos::Bottom);
  ads._FireBaseHandler = scene.CreateObject("FireBaseHandler").AddComponent<FireBaseHandler>();
}

}  // namespace

void BuildStartupScene(platform::Scene& scene) {
  // Comes before the ads manager, whose Awake writes a stored key through GameConfiguration.
  scene.CreateObject("GameConfiguration").AddComponent<GameConfiguration>();
  CreateAdsManager(scene);

  platform::GameObject& audio = scene.CreateObject("SoundsController");
  auto& music = scene.CreateObject("MusicPlayer", &audio).AddComponent<platform::AudioSource>();
  // Puts the music on its own bus; the other sources created here keep their default one.
  music.bus = platform::AudioBus::Music;
  auto& sfx = scene.CreateObject("ButtonSfxPlayer", &audio).AddComponent<platform::AudioSource>();
  sfx.ignoresPause = true;  // a paused level's screens still answer a tap
  auto& sounds = audio.AddComponent<SoundsController>();
  sounds.MusicPlayer = music;
  sounds.ButtonSfxPlayer = sfx;
  sounds.MainmenuMusic = art::music::MenuTheme(DefaultDataDir());
  // Gameplay music is the first of the radio tracks, so the list must hold at least one.
  sounds.GamePlayMusic = art::music::RadioTracks(DefaultDataDir()).front();
  sounds.LevelCompleteMusic = art::sound::LevelComplete();
  sounds.LevelFailMusic = art::sound::LevelFail();
  sounds.ButtonClickSFX = art::sound::ButtonClick();
  sounds.SpecialButtonSfx = art::sound::SpecialButton();
  sounds.HornSound = art::sound::HornTap();
  // Taps handled by the audio system use the same player and clip as SoundsController. The clip is
  // read here, so this line has to stay below its assignment.
  scene.engine().system<platform::AudioSystem>().SetClick(sfx, sounds.ButtonClickSFX);
  // A static call, so it works here although no VolumeSettings component has been created; the
  // settings sheet adds one of its own.
  VolumeSettings::Apply(scene.engine());

  auto& coins = scene.CreateObject("CoinSfxPlayer", &audio);
  // The right side of an assignment is evaluated first, so the AudioSource is added before the
  // CoinJingle that refers to it.
  coins.AddComponent<art::sound::CoinJingle>().source = coins.AddComponent<platform::AudioSource>();
}

}  // namespace scenes
