#include "play/GameManager.h"

#include "bus/FuelStation.h"
#include "bus/RCC_Modifier.h"
#include "bus/WashPoint.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "play/TextTyper.h"
#include "play/UserTutorialScript.h"
#include "state/GameConfiguration.h"
#include "state/SoundsController.h"

namespace {

using Config = GameConfiguration;

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

int SelectedMode() {
  return Config::GetIntegerKeyValue(Config::SelectedModeKey);
}

int StoredLevel() {
  return Config::GetIntegerKeyValue(Config::ModeKey(Config::SelectedLevelKey));
}

}  // namespace

void GameManager::Awake() {
  instance = this;
  engine().time().timeScale = 1;
  GameOver = false;
  if (breakBtn) breakBtn->pressing = false;
  engine().system<platform::AudioSystem>().SetPaused(false);
  engine().time().targetFrameRate = 600;
  ObjectiveTyper = gameObject().GetComponent<TextTyper>();
  userGuide = gameObject().GetComponent<UserTutorialScript>();
}

void GameManager::Start() {
  if (debug) {
    Config::SetIntegerKeyValue(Config::SelectedModeKey, testMode);
    Config::SetIntegerKeyValue(std::to_string(testMode) + Config::SelectedLevelKey, testlevel);
    Config::SetIntegerKeyValue(Config::CoinsKey, Coins);
  }
  const GameLevels* level = SelectedLevel();
  if (level && ObjectiveTyper) ObjectiveTyper->ResetText(level->LevelObjective);
  Show(ObjectiveScreen, true);
  if (level && _Player && level->PlayerPosition) {
    _Player->transform().SetPosition(level->PlayerPosition->transform().position());
    _Player->transform().SetRotation(level->PlayerPosition->transform().rotation());
  }
  if (level) {
    Show(Gamelevels[static_cast<std::size_t>(SelectedMode())]._modeObj, true);
    Show(level->_levels, true);
  }
  Show(WeatherSystem, true);
  platform::Log::Info("Total task : " + platform::ToText(TotalTask));
  if (SoundsController::Instance) SoundsController::Instance->StopMsuic = true;
}

void GameManager::LateUpdate() {
  if (GameOver && breakBtn) breakBtn->pressing = true;
}

void GameManager::Init() {
  GameOver = false;
  Show(ObjectiveScreen, false);
  if (RCC_Modifier::Instance) Show(RCC_Modifier::Instance->PathObject, true);
  if (SoundsController::Instance) SoundsController::Instance->SpecialButtonSound();
}

void GameManager::UserGuidence() {
  if (Config::GetIntegerKeyValue("FirstTime") == 0 && userGuide) userGuide->GuideUser();
}

void GameManager::CheckRemainingTask() {
  if (TotalTask > 0) {
    --TotalTask;
    platform::Log::Info("Remaining Task : " + platform::ToText(TotalTask));
  }
  if (TotalTask == 0) Invoke([this] { LevelCompleted(); }, 3.0f);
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
  const bool open = Mp3PlayerPanel->activeInHierarchy();
  Mp3PlayerPanel->SetActive(!open);
  if (icon) icon->SetActive(open);
}

void GameManager::Horn() {
  if (SoundsController::Instance) SoundsController::Instance->PlayHorn();
}

void GameManager::SkipLevel() {}

void GameManager::LevelPause() {
  engine().time().timeScale = 0;
  engine().system<platform::AudioSystem>().SetPaused(true);
  Show(PauseScreen, true);
  if (SoundsController::Instance) SoundsController::Instance->ButtonSound();
}

void GameManager::ResumeLevel() {
  engine().time().timeScale = 1;
  engine().system<platform::AudioSystem>().SetPaused(false);
  Show(PauseScreen, false);
  if (SoundsController::Instance) SoundsController::Instance->SpecialButtonSound();
}

void GameManager::LevelFailed() {
  GameOver = true;
  Show(WeatherSystem, false);
  Show(FailScreen, true);
  platform::Log::Info("Level Failed !");
}

void GameManager::LevelCompleted() {
  GameOver = true;
  Show(WeatherSystem, false);
  Show(CompleteScreen, true);
  const std::string unlockedKey = Config::ModeKey(Config::UnlockedLevelKey);
  const int u = Config::GetIntegerKeyValue(unlockedKey);
  platform::Log::Info("Unlocked Level !" + platform::ToText(u));
  const int c = StoredLevel();
  platform::Log::Info("current Level" + platform::ToText(c));
  if (c == u) {
    Config::SetIntegerKeyValue(unlockedKey, c + 1);
    platform::Log::Info("New Unlocked level : " + platform::ToText(c + 1));
  }
  const int passengers = RCC_Modifier::Instance ? RCC_Modifier::Instance->TotalPassenger : 0;
  Config::SetIntegerKeyValue(Config::CoinsKey,
                             Config::GetIntegerKeyValue(Config::CoinsKey) + passengers * 100);
}

void GameManager::Restartlevel() {
  GameOver = false;
  Show(LoadingScreen, true);
  LoadAsyncScene(engine().activeScene().name());
  if (SoundsController::Instance) SoundsController::Instance->ButtonSound();
}

void GameManager::Home() {
  GameOver = false;
  Show(LoadingScreen, true);
  LoadAsyncScene("Mainmenu");
  if (SoundsController::Instance) SoundsController::Instance->ButtonSound();
}

void GameManager::NextLevel() {
  GameOver = false;
  const int c = StoredLevel();
  const auto mode = static_cast<std::size_t>(SelectedMode());
  const int n =
      mode < Gamelevels.size() ? static_cast<int>(Gamelevels[mode]._gamelevels.size()) : 0;
  if (c < n - 1) {
    Config::SetIntegerKeyValue(Config::ModeKey(Config::SelectedLevelKey), c + 1);
    Restartlevel();
  } else {
    Home();
  }
  if (SoundsController::Instance) SoundsController::Instance->ButtonSound();
}

void GameManager::WatchVideoToGetCoins() {}

void GameManager::ShowBigBanner() {}

void GameManager::HideBigBanner() {}

void GameManager::LoadAsyncScene(const std::string& SceneName) {
  StartCoroutine(LoadSceneRoutine(SceneName));
}

platform::Routine GameManager::LoadSceneRoutine(std::string SceneName) {
  auto load = engine().LoadSceneAsync(SceneName);
  while (load && !load->isDone) {
    platform::Log::Info("Loading progress : " + platform::ToText(load->progress));
    co_await platform::NextFrame();
  }
}

const GameLevels* GameManager::SelectedLevel() const {
  const int mode = SelectedMode();
  const int level = StoredLevel();
  if (mode < 0 || static_cast<std::size_t>(mode) >= Gamelevels.size()) return nullptr;
  const auto& levels = Gamelevels[static_cast<std::size_t>(mode)]._gamelevels;
  if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) return nullptr;
  return &levels[static_cast<std::size_t>(level)];
}

int GameManager::LevelNumber() const {
  return StoredLevel() + 1;
}
