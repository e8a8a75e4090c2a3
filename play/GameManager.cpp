/*
 * Runs one level from the stored mode and level keys to its end. Awake resets state that an
 * earlier level may have left, Start looks up the level, places the player and shows the level's
 * objects, and Init closes the objective screen. CheckRemainingTask counts tasks down to
 * LevelCompleted, while LevelFailed is the other ending; both set the static GameOver flag, which
 * LateUpdate turns into a held brake. Leaving goes through LoadAsyncScene, and the stored keys
 * carry the choice of level into the next scene. Panels, banners and sound effects are optional:
 * the helpers skip whichever is absent.
 */
#include "play/GameManager.h"

#include "bus/FuelStation.h"
#include "bus/RCC_Modifier.h"
#include "bus/WashPoint.h"
#include "menus/MusicPlayerScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "play/TextTyper.h"
#include "play/UiController.h"
#include "play/UserTutorialScript.h"
#include "services/AdmobNativeBanner.h"
#include "services/AdsManager.h"
#include "state/GameConfiguration.h"
#include "state/SoundsController.h"

namespace {

using Config = GameConfiguration;

const std::string kCompletedLevelsKey = "CompletedLevels";  // every completion, replays too
const std::string kRatingAskedKey = "RatingAskedVersion";   // the version last asked to rate
constexpr int kLevelsBeforeRating = 3;

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

int SelectedMode() {
  return Config::GetIntegerKeyValue(Config::SelectedModeKey);
}

int StoredLevel() {
  return Config::GetIntegerKeyValue(Config::ModeKey(Config::SelectedLevelKey));
}

SoundsController* Sounds() {
  return SoundsController::Instance.get();
}

AdsManager* Ads() {
  return AdsManager::Instance.get();
}

// Takes the banner as a pointer to member, so the manager is checked before the handle inside it
// is read. Without the manager or that banner the call does nothing.
void ShowBanner(platform::Handle<AdmobNativeBanner> AdsManager::*banner, bool shown) {
  AdsManager* ads = Ads();
  if (!ads || !(ads->*banner)) return;
  if (shown)
    (ads->*banner)->ShowBanner();
  else
    (ads->*banner)->HideBanner();
}

// The end and pause screens bring the big banner up in place of the small one.
void BigBannerInPlaceOfSmall() {
  ShowBanner(&AdsManager::BigBanner, true);
  ShowBanner(&AdsManager::SmallBanner, false);
}

void PlayClip(platform::AudioClipRef SoundsController::*clip) {
  SoundsController* sounds = Sounds();
  if (!sounds) return;
  // The level holds the menu music stopped; the end clip must still be heard, once.
  sounds->StopMsuic = false;
  sounds->PlayMusicOnce(sounds->*clip);
}

}  // namespace

void GameManager::Awake() {
  instance = this;
  // LevelPause sets the scale to 0 and Restartlevel does not put it back, so a level restarted
  // from the pause screen relies on this line to run.
  engine().time().timeScale = 1;
  // The flag is static and outlives the scene's objects, so a new level has to clear it itself.
  GameOver = false;
  if (breakBtn) breakBtn->pressing = false;
  engine().system<platform::AudioSystem>().SetPaused(false);
  engine().time().targetFrameRate = 600;
  ObjectiveTyper = gameObject().GetComponent<TextTyper>();
  musicMP3 = gameObject().GetComponent<MusicPlayerScript>();
  userGuide = gameObject().GetComponent<UserTutorialScript>();
}

void GameManager::Start() {
  // These writes must come before SelectedLevel, which reads the same keys. They replace the
  // player's stored mode, level and coin balance, not just values for this run.
  if (debug) {
    Config::SetIntegerKeyValue(Config::SelectedModeKey, testMode);
    Config::SetIntegerKeyValue(std::to_string(testMode) + Config::SelectedLevelKey, testlevel);
    Config::SetIntegerKeyValue(Config::CoinsKey, Coins);
  }
  const Selection selected = SelectedLevel();
  const GameLevels* level = selected.level;
  if (level && ObjectiveTyper) ObjectiveTyper->ResetText(level->LevelObjective);
  Show(ObjectiveScreen, true);
  if (level && _Player && level->PlayerPosition) {
    _Player->transform().SetPosition(level->PlayerPosition->transform().position());
    _Player->transform().SetRotation(level->PlayerPosition->transform().rotation());
  }
  // SelectedLevel fills in both pointers or neither, so a level that is set means selected.mode
  // can be followed too.
  if (level) {
    Show(selected.mode->_modeObj, true);
    Show(level->_levels, true);
  }
  Show(WeatherSystem, true);
  platform::Log::Info("Total task : " + platform::ToText(TotalTask));
  if (Sounds()) Sounds()->StopMsuic = true;
  ShowBanner(&AdsManager::BigBanner, true);
  FadeIn();
}

void GameManager::LateUpdate() {
  if (GameOver && breakBtn) breakBtn->pressing = true;
}

void GameManager::Init() {
  GameOver = false;
  Show(ObjectiveScreen, false);
  if (RCC_Modifier::Instance) Show(RCC_Modifier::Instance->PathObject, true);
  if (Sounds()) Sounds()->SpecialButtonSound();
  ShowBanner(&AdsManager::SmallBanner, true);
  ShowBanner(&AdsManager::BigBanner, false);
}

// HudGauges calls this on each update that finds the bus driven with the pedal hint still up, so
// it can run several times for one hint.
void GameManager::UserGuidence() {
  if (Config::GetIntegerKeyValue("FirstTime") == 0 && userGuide) userGuide->GuideUser();
}

// With two tasks, the first call leaves 1 and the second leaves 0 and schedules the completion
// three seconds later. The count never goes below zero, but a further call at zero schedules
// another completion; the GameOver test in LevelCompleted lets only one take effect.
void GameManager::CheckRemainingTask() {
  if (TotalTask > 0) {
    --TotalTask;
    platform::Log::Info("Remaining Task : " + platform::ToText(TotalTask));
  }
  if (TotalTask == 0 && !GameOver) Invoke([this] { LevelCompleted(); }, 3.0f);
}

void GameManager::WashBus() {
  if (WashPoint::instance) WashPoint::instance->PayServiceCharges();
}

void GameManager::RefillBus() {
  if (!RCC_Modifier::Instance || !RCC_Modifier::Instance->fuelStation) return;
  if (auto* station = RCC_Modifier::Instance->fuelStation->GetComponent<FuelStation>())
    station->PayServiceCharges();
}

void GameManager::MP3Player() {
  if (!Mp3PlayerPanel) return;
  platform::GameObject* icon = Musicbtn ? Musicbtn->child(0) : nullptr;
  // This is the state before the click. The icon and the small banner take it over unchanged, so
  // they hide when the panel opens and come back when it closes.
  const bool open = Mp3PlayerPanel->activeInHierarchy();
  Mp3PlayerPanel->SetActive(!open);
  if (icon) icon->SetActive(open);
  ShowBanner(&AdsManager::SmallBanner, open);
}

void GameManager::Horn() {
  if (Sounds()) Sounds()->PlayHorn();
}

void GameManager::SkipLevel() {
  if (!Ads()) return;
  // Stored before the advert is requested, so the name of the reward is already in place however
  // soon the advert ends.
  Config::SetStringKeyValue(Config::GiveRewardKey, "SkipLevel");
  Ads()->ShowRewardedHigh();
}

void GameManager::LevelPause() {
  engine().time().timeScale = 0;
  engine().system<platform::AudioSystem>().SetPaused(true);
  Show(PauseScreen, true);
  if (Sounds()) Sounds()->ButtonSound();
  BigBannerInPlaceOfSmall();
  if (Ads()) Ads()->ShowMedInterstitial();
  ReportLevel(&AdsManager::LevelPauseAnalytics);
}

void GameManager::ResumeLevel() {
  engine().time().timeScale = 1;
  engine().system<platform::AudioSystem>().SetPaused(false);
  Show(PauseScreen, false);
  if (Sounds()) Sounds()->SpecialButtonSound();
  ShowBanner(&AdsManager::BigBanner, false);
}

void GameManager::LevelFailed() {
  // Set before anything else, so that a completion still waiting from CheckRemainingTask finds the
  // level ended and does not pay or unlock.
  GameOver = true;
  if (musicMP3) musicMP3->StopMusic();
  Show(WeatherSystem, false);
  Show(FailScreen, true);
  FadeIn();
  platform::Log::Info("Level Failed !");
  PlayClip(&SoundsController::LevelFailMusic);
  ReportLevel(&AdsManager::LevelFailAnalytics);
  BigBannerInPlaceOfSmall();
  if (Ads()) Ads()->ShowLowInterstitial();
}

void GameManager::LevelCompleted() {
  // A level ends once: a late task or a second trigger must not pay, unlock or advertise again.
  if (GameOver) return;
  GameOver = true;
  Show(WeatherSystem, false);
  if (musicMP3) musicMP3->StopMusic();
  Show(CompleteScreen, true);
  FadeIn();
  AskForRatingAfterEnoughLevels();
  const std::string unlockedKey = Config::ModeKey(Config::UnlockedLevelKey);
  const int u = Config::GetIntegerKeyValue(unlockedKey);
  platform::Log::Info("Unlocked Level !" + platform::ToText(u));
  const int c = StoredLevel();
  platform::Log::Info("current Level" + platform::ToText(c));
  // Only finishing the furthest unlocked level opens another: with 4 unlocked, completing 4 stores
  // 5, while replaying 2 leaves 4 as it is.
  if (c == u) {
    Config::SetIntegerKeyValue(unlockedKey, c + 1);
    platform::Log::Info("New Unlocked level : " + platform::ToText(c + 1));
  }
  // Each passenger pays 100 coins, so 12 add 1200 to the balance. The rate must stay equal to
  // EndScreenStats::kFarePerPassenger, or the fares shown will differ from those paid.
  const int passengers = RCC_Modifier::Instance ? RCC_Modifier::Instance->TotalPassenger : 0;
  Config::SetIntegerKeyValue(Config::CoinsKey,
                             Config::GetIntegerKeyValue(Config::CoinsKey) + passengers * 100);
  PlayClip(&SoundsController::LevelCompleteMusic);
  ReportLevel(&AdsManager::LevelCompleteAnalytics);
  BigBannerInPlaceOfSmall();
  if (Ads()) Ads()->ShowHighInterstitial();
}

void GameManager::FadeIn() {
  if (UiController::instance) UiController::instance->FadeIn();
}

// A player who has finished a few levels is asked once per version of the game, and never again
// once they have rated it. The rating panel closes onto the complete screen.
void GameManager::AskForRatingAfterEnoughLevels() {
  const int completed = Config::GetIntegerKeyValue(kCompletedLevelsKey) + 1;
  Config::SetIntegerKeyValue(kCompletedLevelsKey, completed);
  const std::string version = engine().application().version();
  // Two completions return here and the third can go on. A scene without the rating panel also
  // returns before the version is stored, so this version's one request is not used up unseen.
  if (completed < kLevelsBeforeRating || !RateUsScreen ||
      Config::GetIntegerKeyValue(Config::ReviewedKey) != 0 ||
      Config::GetStringKeyValue(kRatingAskedKey) == version)
    return;
  Config::SetStringKeyValue(kRatingAskedKey, version);
  Show(RateUsScreen, true);  // shown last, so on top of the complete screen
}

// Reloads the active scene, whose Start reads the stored level again. That is why NextLevel can
// move on by storing a new level and then calling this.
void GameManager::Restartlevel() {
  GameOver = false;
  Show(LoadingScreen, true);
  ShowBanner(&AdsManager::BigBanner, false);
  LoadAsyncScene(engine().activeScene().name());
  if (Sounds()) Sounds()->ButtonSound();
}

void GameManager::Home() {
  GameOver = false;
  // A pause screen's home button must not leave the menu silent.
  engine().system<platform::AudioSystem>().SetPaused(false);
  Show(LoadingScreen, true);
  LoadAsyncScene("Mainmenu");
  ShowBanner(&AdsManager::BigBanner, false);
  ReportLevel(&AdsManager::BackToHomeAnalytics);
  if (Sounds()) Sounds()->ButtonSound();
}

void GameManager::NextLevel() {
  GameOver = false;
  const int c = StoredLevel();
  // A negative mode becomes a huge unsigned number and fails the size test below, which leaves n
  // at 0 and sends the player home.
  const auto mode = static_cast<std::size_t>(SelectedMode());
  const int n =
      mode < Gamelevels.size() ? static_cast<int>(Gamelevels[mode]._gamelevels.size()) : 0;
  // Levels are counted from zero: in a mode of 10, level 8 moves on to 9, and level 9, the last,
  // goes home.
  if (c < n - 1) {
    Config::SetIntegerKeyValue(Config::ModeKey(Config::SelectedLevelKey), c + 1);
    Restartlevel();
  } else {
    Home();
  }
  if (Sounds()) Sounds()->ButtonSound();
  ShowBanner(&AdsManager::BigBanner, false);
}

void GameManager::WatchVideoToGetCoins() {
  if (!Ads()) return;
  Config::SetStringKeyValue(Config::GiveRewardKey, "Coins");
  if (Sounds()) Sounds()->SpecialButtonSound();
  Ads()->ShowRewardedHigh();
}

void GameManager::ShowBigBanner() {
  BigBannerInPlaceOfSmall();
}

void GameManager::HideBigBanner() {
  ShowBanner(&AdsManager::BigBanner, false);
}

void GameManager::LoadAsyncScene(const std::string& SceneName) {
  StartCoroutine(LoadSceneRoutine(SceneName));
}

// The name is taken by value because the coroutine can outlive its caller's string. Home passes a
// temporary, and a reference to it would dangle after the first wait.
platform::Routine GameManager::LoadSceneRoutine(std::string SceneName) {
  auto load = engine().LoadSceneAsync(SceneName);
  // A null load ends the routine at once; otherwise it looks at the progress once a frame until
  // the load is done.
  while (load && !load->isDone) {
    platform::Log::Info("Loading progress : " + platform::ToText(load->progress));
    co_await platform::NextFrame();
  }
}

// Events number levels from one, so stored level 0 is reported as 1. The event is a pointer to
// member, called only after the manager and its handler are known to exist.
void GameManager::ReportLevel(void (AdsManager::*event)(int)) {
  AdsManager* ads = Ads();
  if (!ads || !ads->_FireBaseHandler) {
    platform::Log::Info("Reference not found");
    return;
  }
  (ads->*event)(StoredLevel() + 1);
}

// The pointers returned lead into Gamelevels, so they hold only while that vector is left
// unchanged.
GameManager::Selection GameManager::SelectedLevel() const {
  const int mode = SelectedMode();
  const int level = StoredLevel();
  // The sign is tested before the cast, since a negative index would turn into a large unsigned
  // one.
  const bool modeKnown = mode >= 0 && static_cast<std::size_t>(mode) < Gamelevels.size();
  const auto* levels =
      modeKnown ? &Gamelevels[static_cast<std::size_t>(mode)]._gamelevels : nullptr;
  if (levels && level >= 0 && static_cast<std::size_t>(level) < levels->size())
    return {&Gamelevels[static_cast<std::size_t>(mode)],
            &(*levels)[static_cast<std::size_t>(level)]};
  if (Gamelevels.empty() || Gamelevels[0]._gamelevels.empty()) {
    platform::Log::Error("The level catalogue is empty; no level content to show");
    return {};
  }
  platform::Log::Error("Level " + platform::ToText(level) + " of mode " + platform::ToText(mode) +
                       " is not in the catalogue; playing the first level");
  // Level 12 of a ten-level mode ends up here, for example. The stored keys are not corrected, so
  // StoredLevel goes on returning 12.
  return {&Gamelevels[0], &Gamelevels[0]._gamelevels[0]};
}
