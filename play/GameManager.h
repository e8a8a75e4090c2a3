// The level controller: turns the stored mode and level into a playable level, counts its
// tasks, and owns its end: pause, fail, complete, pay, unlock, and leaving the level.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/BrakeButton.h"
#include "state/Modes.h"

class TextTyper;
class UserTutorialScript;
class MusicPlayerScript;
class AdsManager;

class GameManager : public platform::Component {
 public:
  using PanelRef = platform::Handle<platform::GameObject>;

  static inline platform::Handle<GameManager> instance;
  static inline bool GameOver = false;  // the level has failed or been completed

  platform::Handle<platform::GameObject> _Player;
  platform::Handle<platform::GameObject> WeatherSystem;
  int TotalTask = 0;                                 // tasks left before the level completes
  platform::Handle<platform::BrakeButton> breakBtn;  // held down while the level has ended
  std::vector<Modes> Gamelevels;
  platform::Handle<platform::ui::Label> fuelText;
  platform::Handle<platform::ui::Label> PassengersText;
  platform::Handle<platform::ui::Image> ParkingBar;
  PanelRef ObjectiveScreen;
  PanelRef SettingsScreen;
  PanelRef SkipLevelScreen;
  platform::Handle<platform::GameObject> Musicbtn;  // its first child is the icon
  PanelRef Mp3PlayerPanel;
  PanelRef WatchVideoScreen;
  PanelRef WashServiceScreen;
  PanelRef FuelBuyScreen;
  PanelRef PauseScreen;
  PanelRef FailScreen;
  PanelRef CompleteScreen;
  PanelRef RateUsScreen;
  PanelRef LoadingScreen;
  bool debug = false;  // test start: store the three values below first
  int testMode = 0;
  int testlevel = 0;
  int Coins = 200000000;

  void Init();
  void UserGuidence();
  void CheckRemainingTask();
  void WashBus();
  void RefillBus();
  void MP3Player();
  void Horn();
  void SkipLevel();
  void LevelPause();
  void ResumeLevel();
  void LevelFailed();
  // Completes, pays and unlocks once; does nothing once the level has ended.
  void LevelCompleted();
  void Restartlevel();
  void Home();
  void NextLevel();
  void WatchVideoToGetCoins();
  void ShowBigBanner();
  void HideBigBanner();
  void LoadAsyncScene(const std::string& SceneName);

  void Awake() override;
  void Start() override;
  // After the frame ticks, where the brake button reads its on-screen control.
  void LateUpdate() override;

 private:
  platform::Routine LoadSceneRoutine(std::string SceneName);
  // The HUD's fader, when the scene has one: level start and end come up out of black.
  void FadeIn();
  void AskForRatingAfterEnoughLevels();
  struct Selection {
    const Modes* mode = nullptr;
    const GameLevels* level = nullptr;
  };
  // The stored mode and level, or the catalogue's first level when they name none.
  Selection SelectedLevel() const;
  // Sends a level event with the level number, or says the analytics reference has gone.
  void ReportLevel(void (AdsManager::*event)(int));

  platform::Handle<TextTyper> ObjectiveTyper;
  platform::Handle<MusicPlayerScript> musicMP3;
  platform::Handle<UserTutorialScript> userGuide;
};
