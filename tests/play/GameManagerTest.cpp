// Playing a level through the level controller in the gameplay scene: start, objective, pause,
// tasks, completion pay and unlock, next level, fail, restart, home, the timer running out, and
// the ads and analytics requested on the way.
#include "play/GameManager.h"

#include <algorithm>

#include "PlayFixture.h"
#include "bus/FuelStation.h"
#include "bus/RCC_Modifier.h"
#include "bus/WashPoint.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "play/Timer.h"
#include "play/UiController.h"
#include "scenes/GameplayScene.h"
#include "scenes/StartupScene.h"
#include "services/AdmobNativeBanner.h"
#include "services/AdsManager.h"
#include "services/FireBaseHandler.h"
#include "state/SoundsController.h"

namespace {

using platform::ads::AdCall;

// Every level has a route, or it is refused; the level controller's tests build no route.
#define ROUTE R"("route": {"places": [{"at": [5, -50]}, {"at": [5, 0]}, {"at": [5, 50]}]})"
// Mode 0 has three levels, so the tests have a first, a middle and a last one to play. Only the
// first sets a time and a parking bay, and it needs two tasks; the tests of the timer and of
// parking depend on these values.
const char* kCity = R"({"name": "City", "levels": [
  {"objective": "Go", "start": {"position": [5, 1, -7], "heading": 90}, "tasks": 2, "time": 60,
   "parking": [5, 0, 40], )" ROUTE R"(},
  {"objective": "Second", "start": {"position": [0, 0, 0]}, "tasks": 1, )" ROUTE R"(},
  {"objective": "Third", "start": {"position": [0, 0, 0]}, "tasks": 1, )" ROUTE R"(}]})";
// Mode 1 has a single level, which is both its first and its last.
const char* kDepot = R"({"name": "Depot", "levels": [
  {"objective": "Only", "start": {"position": [0, 0, 0]}, )" ROUTE R"(}]})";
#undef ROUTE

// The run-long controllers of the first scene, the ad controller's banners and analytics too.
void BuildServices(platform::Scene& scene) {
  scenes::BuildStartupScene(scene);
  platform::GameObject& ads = scene.CreateObject("AdsManager");
  auto& manager = ads.AddComponent<AdsManager>();
  // With no banner at the start, the banners the tests find up are those the level asked for.
  manager.BannerOnStart = false;
  manager.BigBanner = scene.CreateObject("BigBanner", &ads).AddComponent<AdmobNativeBanner>();
  manager.SmallBanner = scene.CreateObject("SmallBanner", &ads).AddComponent<AdmobNativeBanner>();
  manager._FireBaseHandler = scene.CreateObject("FireBaseHandler").AddComponent<FireBaseHandler>();
}

// Runs the game's gameplay scene on a two-mode catalogue written to a temporary folder, with the
// startup scene's services around it. Play() stores a selection, loads the scene and steps once; a
// test then acts through button taps or direct calls on the level manager. Results are read back
// from the screens, the preferences, the log, the ad calls and the analytics events. The
// preferences and the log carry over from one Play() to the next within a test, so tests that play
// more than once reset what they compare.
class GameManagerTest : public PlayFixture {
 protected:
  LevelFolder folder;
  GameManager* gm = nullptr;

  void SetUp() override {
    // The tests address the city as mode 0 and the depot as mode 1, in the order of these file
    // names.
    folder.Write("a_city.json", kCity);
    folder.Write("b_depot.json", kDepot);
    engine.system<platform::analytics::AnalyticsClient>().SetSaveFolder(folder.path());
    // The order of registration fixes the scene indexes: Startup is 0, Mainmenu 1 and Gameplay 2,
    // which Play() loads by number.
    engine.AddScene("Startup", BuildServices);
    engine.AddScene("Mainmenu", [](platform::Scene& s) { s.CreateObject("Menu"); }, {"MainMenu"});
    engine.AddScene("Gameplay", scenes::GameplaySceneBuilder(folder.path()));
    engine.LoadSceneNow(0);
    engine.Step();
  }
  void TearDown() override {
    // Waits for the dependency check before the fixture's members are destroyed. The guard covers
    // a test that ends without a handler.
    if (FireBaseHandler::fbaseInstance) FireBaseHandler::fbaseInstance->AwaitDependencyCheck();
  }

  // Level and mode are indexes from 0, and each mode keeps its own level under a key such as
  // "0SelectedLevel". Must be called again after any change to the stored selection, because the
  // scene reads it while starting.
  void Play(int mode, int level, int passengers = 0) {
    prefs().SetInt("SelectedMode", mode);
    prefs().SetInt(std::to_string(mode) + "SelectedLevel", level);
    engine.LoadSceneNow(2);
    // Set between the load and the first step, so the passengers are already aboard when the level
    // starts running.
    RCC_Modifier::Instance->TotalPassenger = passengers;
    engine.Step();
    gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    // Ad calls made while the level starts are dropped, so Requested() answers for what the test
    // does afterwards.
    mediation().ClearCalls();
  }
  void Tap(const std::string& path) { ASSERT_TRUE(platform::ui::Tap(engine, path)) << path; }
  // The search includes inactive objects, and a screen counts as shown only if its parents are
  // active too. A path that finds nothing counts as not shown.
  bool Shown(const std::string& path) {
    platform::GameObject* o = engine.Find(path, true);
    return o && o->activeInHierarchy();
  }
  platform::ads::AdMediation& mediation() { return engine.system<platform::ads::AdMediation>(); }
  // The tier's AdMob placement was asked for: shown when ready, loaded otherwise.
  bool Requested(const std::string& placement) {
    const auto& calls = mediation().calls();
    return std::any_of(calls.begin(), calls.end(), [&](const AdCall& c) {
      return c.network == platform::ads::AdNetwork::AdMob && c.placement == placement;
    });
  }
  // Takes the banner as a pointer to member, so one helper serves both. It reads through
  // AdsManager::Instance and needs the ad controller to be alive. A banner without a view is not
  // up.
  bool BannerUp(platform::Handle<AdmobNativeBanner> AdsManager::*banner) {
    const platform::banner::BannerView* view = (AdsManager::Instance.get()->*banner)->view();
    return view && !view->hidden() && !view->destroyed();
  }
  // Compares whole names, including the space after the underscore, over the client's full list of
  // events; Play() does not clear that list.
  bool Sent(const std::string& event) {
    for (const auto& e : engine.system<platform::analytics::AnalyticsClient>().events())
      if (e.name == event) return true;
    return false;
  }
  int Coins() { return prefs().GetInt("Coins"); }
  // The tolerance of 2 cm allows for the movement of the physics tick that Play() has already run.
  static void ExpectAt(platform::Vec3 at, platform::Vec3 expected) {
    EXPECT_NEAR(at.x, expected.x, 0.02);
    EXPECT_NEAR(at.y, expected.y, 0.02);
    EXPECT_NEAR(at.z, expected.z, 0.02);
  }
  // Runs the frames an asynchronous load takes, and two more so that the new scene is in place and
  // has started.
  void LeaveLoad() { engine.RunFrames(engine.options().asyncLoadFrames + 2); }
};

TEST_F(GameManagerTest, LevelStartBuildsTheSelectedLevelBehindTheObjective) {
  // Leaves time stopped and audio paused, as a level left from its pause screen might, so the
  // checks below prove that the start resets both.
  engine.time().timeScale = 0;
  engine.system<platform::AudioSystem>().SetPaused(true);
  Play(0, 0);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(engine.system<platform::AudioSystem>().paused());
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_EQ(engine.time().targetFrameRate, 600);
  EXPECT_TRUE(Shown("Canvas/ObjectiveScreen"));
  ExpectAt(gm->_Player->transform().position(), {5, 1, -7});  // one physics tick in
  EXPECT_NEAR(gm->_Player->transform().eulerAngles().y, 90, 0.5);
  RunSeconds(1);
  EXPECT_EQ(engine.Find("Canvas/ObjectiveScreen/ObjectiveText")
                ->GetComponent<platform::ui::Label>()
                ->text,
            "Go");
  // One mode object is active, and inside it one level object; the other levels of the mode and
  // the other mode must stay off.
  EXPECT_TRUE(gm->Gamelevels[0]._modeObj->activeSelf());
  EXPECT_TRUE(gm->Gamelevels[0]._gamelevels[0]._levels->activeSelf());
  EXPECT_FALSE(gm->Gamelevels[0]._gamelevels[1]._levels->activeSelf());
  EXPECT_FALSE(gm->Gamelevels[1]._modeObj->activeSelf());
  EXPECT_TRUE(gm->WeatherSystem->activeSelf());
  EXPECT_TRUE(log.Contains("Total task : 2"));
  EXPECT_TRUE(SoundsController::Instance->StopMsuic);
  EXPECT_TRUE(BannerUp(&AdsManager::BigBanner));
  // One second of the level's 60 has run. The margin of 0.05 takes in the step made by Play().
  EXPECT_NEAR(Timer::Instance->TargetTime, 59, 0.05);  // the level's time, running
}

TEST_F(GameManagerTest, ConfirmingTheObjectiveStartsDriving) {
  Play(0, 0);
  Tap("Canvas/ObjectiveScreen/OkButton");
  EXPECT_FALSE(Shown("Canvas/ObjectiveScreen"));
  EXPECT_TRUE(RCC_Modifier::Instance->PathObject->activeSelf());
  // The small banner of the drive takes the place of the big one shown behind the objective.
  EXPECT_TRUE(BannerUp(&AdsManager::SmallBanner));
  EXPECT_FALSE(BannerUp(&AdsManager::BigBanner));
}

TEST_F(GameManagerTest, PauseStopsTimeAndAudioAndResumeBringsThemBack) {
  Play(0, 1);
  Tap("Canvas/ObjectiveScreen/OkButton");
  Tap("Canvas/HUD/PauseButton");
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(engine.system<platform::AudioSystem>().paused());
  EXPECT_TRUE(Shown("Canvas/PauseScreen"));
  EXPECT_TRUE(BannerUp(&AdsManager::BigBanner));
  EXPECT_FALSE(BannerUp(&AdsManager::SmallBanner));
  EXPECT_TRUE(Requested("Admob_Interstitial_Med"));
  // Event names count levels from 1, so index 1 is reported as level_2.
  EXPECT_TRUE(Sent("pausepressed_ level_2"));

  Tap("Canvas/PauseScreen/ResumeButton");
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(engine.system<platform::AudioSystem>().paused());
  EXPECT_FALSE(Shown("Canvas/PauseScreen"));
  EXPECT_FALSE(BannerUp(&AdsManager::BigBanner));
  EXPECT_FALSE(BannerUp(&AdsManager::SmallBanner));  // not brought back
}

TEST_F(GameManagerTest, LastTaskCompletesThreeScaledSecondsLaterAndPaysForPassengers) {
  Play(0, 0, 7);
  prefs().SetInt("Coins", 50);
  gm->CheckRemainingTask();
  EXPECT_TRUE(log.Contains("Remaining Task : 1"));
  gm->CheckRemainingTask();
  EXPECT_TRUE(log.Contains("Remaining Task : 0"));
  RunSeconds(1);
  gm->LevelPause();  // the pending completion waits out the pause
  RunSeconds(10);
  EXPECT_FALSE(GameManager::GameOver);
  gm->ResumeLevel();
  RunSeconds(1.9);
  EXPECT_FALSE(GameManager::GameOver);
  RunSeconds(0.2);
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_TRUE(Shown("Canvas/CompleteScreen"));
  EXPECT_FALSE(gm->WeatherSystem->activeSelf());
  EXPECT_EQ(Coins(), 50 + 700);
  EXPECT_TRUE(Requested("Admob_Interstitial_High"));
  EXPECT_TRUE(Sent("levelwin_ level_1"));
  EXPECT_TRUE(BannerUp(&AdsManager::BigBanner));
}

TEST_F(GameManagerTest, CompletionUnlocksOnlyFromTheUnlockMark) {
  struct Case {
    int level, unlocked, passengers, expectUnlocked;
  };
  // The mark rises by one only when the level played is the one at the mark. Level 0 with mark 0
  // gives 1, and level 1 with mark 2 is a replay and leaves 2. Level 2 with mark 2 gives 3, one
  // more than the last index of the mode.
  const Case cases[] = {{0, 0, 0, 1}, {1, 2, 3, 2}, {2, 2, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    prefs().SetInt("0UnlockedLevel", c.unlocked);
    prefs().SetInt("Coins", 0);
    Play(0, c.level, c.passengers);
    // The captured log spans all three cases, so an unlock message from the first would otherwise
    // still be found in the second.
    log.Clear();
    gm->LevelCompleted();
    EXPECT_EQ(prefs().GetInt("0UnlockedLevel"), c.expectUnlocked);
    EXPECT_EQ(log.Contains("New Unlocked level : "), c.expectUnlocked != c.unlocked);
    // The logged mark is the one from before the raise, hence the case's starting value.
    EXPECT_TRUE(log.Contains("Unlocked Level !" + std::to_string(c.unlocked)));
    EXPECT_TRUE(log.Contains("current Level" + std::to_string(c.level)));
    EXPECT_EQ(Coins(), c.passengers * 100);
  }
}

TEST_F(GameManagerTest, ParkingTheBusInTheLevelsBayCompletesTheLevel) {
  Play(0, 0, 2);
  Tap("Canvas/ObjectiveScreen/OkButton");
  auto* vehicle = gm->_Player->GetComponent<platform::VehicleController>();
  // Holds the bus still, so that it is standing when it is moved into the bay.
  vehicle->Freeze();
  engine.Step();
  // The x and z match the first level's parking place. The level's two tasks are never reported
  // here, so the bay alone has to bring about the completion.
  gm->_Player->transform().SetPosition({5, 0.5f, 40});
  RunSeconds(6);
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_TRUE(Shown("Canvas/CompleteScreen"));
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(prefs().GetInt("0UnlockedLevel"), 1);
}

// A count of exactly 0 is not lowered or logged but still leads to completion after the usual 3 s.
// A count below 0 leads to nothing.
TEST_F(GameManagerTest, TaskCountAtZeroOrBelow) {
  Play(0, 0);
  gm->TotalTask = 0;
  gm->CheckRemainingTask();
  EXPECT_FALSE(log.Contains("Remaining Task"));
  RunSeconds(3.1);
  EXPECT_TRUE(GameManager::GameOver);

  // One passenger is aboard, so a completion that came by mistake would also show up as 100 coins.
  Play(0, 0, 1);
  gm->TotalTask = -1;
  gm->CheckRemainingTask();
  RunSeconds(4);
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_EQ(Coins(), 0);
}

// A task reported after the count reached 0, or a second trigger, ends nothing again: one
// win event, one interstitial, one pay.
TEST_F(GameManagerTest, ALevelPaysOnce) {
  Play(0, 0, 3);
  prefs().SetInt("Coins", 0);
  gm->TotalTask = 1;
  gm->CheckRemainingTask();
  RunSeconds(3.1);
  ASSERT_TRUE(GameManager::GameOver);
  EXPECT_EQ(Coins(), 300);
  // A late task restarts nothing, and the direct call after it finds the level already over, so
  // the coins stay at 300 for the 3 passengers.
  gm->CheckRemainingTask();
  RunSeconds(3.1);
  gm->LevelCompleted();
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(prefs().GetInt("0UnlockedLevel"), 1);
  // The sent event also appears in the log, where its lines can be counted.
  EXPECT_EQ(log.Count("levelwin_ level_1"), 1);
  const auto& calls = mediation().calls();
  // The calls were last cleared in Play(), so the count covers this level from its start.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const AdCall& c) { return c.placement == "Admob_Interstitial_High"; }),
            1);
}

// After the third completed level the rating panel comes up over the complete screen, once
// per version of the game, and never once the player has rated.
TEST_F(GameManagerTest, RatingIsAskedForAfterTheThirdCompletedLevelOncePerVersion) {
  // Plays and completes a level from scratch and returns whether the rating panel came up. The
  // count of completed levels has to outlast the reload of the scene for the third call to
  // succeed.
  auto completeAndSeeRating = [&] {
    Play(0, 0);
    gm->LevelCompleted();
    EXPECT_TRUE(Shown("Canvas/CompleteScreen"));
    return Shown("Canvas/RateUsScreen");
  };
  EXPECT_FALSE(completeAndSeeRating());
  EXPECT_FALSE(completeAndSeeRating());
  EXPECT_TRUE(completeAndSeeRating());
  Tap("Canvas/RateUsScreen/CloseButton");
  EXPECT_FALSE(Shown("Canvas/RateUsScreen"));
  EXPECT_TRUE(Shown("Canvas/CompleteScreen"));
  // A fourth completion in the same version stays quiet.
  EXPECT_FALSE(completeAndSeeRating());

  prefs().SetString("RatingAskedVersion", "0.0.1");  // the player has updated the game since
  EXPECT_TRUE(completeAndSeeRating());
  prefs().SetString("RatingAskedVersion", "0.0.1");
  // The version stored above would allow the question again, so this shows that having rated
  // overrules it.
  prefs().SetInt("Reviewed", 1);
  EXPECT_FALSE(completeAndSeeRating());
}

// The level comes up out of black when it starts and when it ends; the fader takes no taps.
TEST_F(GameManagerTest, LevelStartAndEndFadeIn) {
  Play(0, 0);
  auto* fader = engine.Find("Canvas/Fader")->GetComponent<platform::ui::Image>();
  EXPECT_TRUE(fader->gameObject().activeSelf());
  RunSeconds(1);
  // The fade lasts about 2 s, so after 1 s the alpha lies near one half.
  EXPECT_LT(fader->color.a, 0.6f);
  EXPECT_GT(fader->color.a, 0.4f);
  Tap("Canvas/ObjectiveScreen/OkButton");
  RunSeconds(1.1);
  // At 2.1 s the fade is done, and the fader's object is switched off rather than left
  // transparent.
  EXPECT_FALSE(fader->gameObject().activeSelf());
  gm->LevelFailed();
  EXPECT_TRUE(fader->gameObject().activeSelf());
  RunSeconds(2.1);
  EXPECT_FALSE(fader->gameObject().activeSelf());
}

// A crash's warning goes to the HUD's warning line; the HUD's engine button follows the
// engine: off when the tank runs dry, on after a refill.
TEST_F(GameManagerTest, EngineButtonAndWarningsFollowTheBus) {
  Play(0, 0);
  auto* button = engine.Find("Canvas/EngineButton")->GetComponent<platform::ui::Image>();
  auto* hud = UiController::instance.get();
  // The button's picture is updated as frames run, so each change of the engine below is also
  // given a step before it is checked.
  engine.Step();
  EXPECT_EQ(button->sprite, hud->engineStart);
  engine.Build([&] {
    auto& wall = Make("Wall");
    // The wall carries the tag "Hit" that marks it as something to crash into. Half its height of
    // 3 is its centre's y, so it stands on the ground.
    wall.SetTag("Hit");
    wall.transform().SetPosition({100, 1.5f, 100});
    wall.AddComponent<platform::BoxCollider>().size = {4, 3, 14};
  });
  engine.Step();
  // Puts the bus at the wall's own x and z, so the two overlap and the contact comes without
  // driving.
  gm->_Player->transform().SetPosition({100, 0, 100});
  engine.RunFrames(3);
  EXPECT_TRUE(Shown("Canvas/WarningText"));
  EXPECT_EQ(hud->WarningTxt->text, "Easy! Easy! Drive carefully");
  auto* vehicle = gm->_Player->GetComponent<platform::VehicleController>();
  // Emptying the tank is enough to stop the engine, and refilling it starts the engine again
  // without a tap on the button.
  vehicle->fuelTank = 0;
  engine.Step();
  EXPECT_EQ(button->sprite, hud->engineOff);
  EXPECT_TRUE(log.Contains("Engine : False"));
  vehicle->fuelTank = 50;
  engine.Step();
  EXPECT_EQ(button->sprite, hud->engineStart);
}

TEST_F(GameManagerTest, EndClipsSoundDespiteTheLevelsMusicHold) {
  Play(0, 0);
  gm->LevelFailed();
  engine.Step();
  // The reference is used again after the second Play(), which works because the sound controller
  // lives on through the reload of the gameplay scene.
  auto& music = *SoundsController::Instance->MusicPlayer;
  // A level's start sets this hold on the music. It must be lifted at the end, or the clip would
  // be kept from sounding.
  EXPECT_FALSE(SoundsController::Instance->StopMsuic);
  EXPECT_EQ(music.clip, SoundsController::Instance->LevelFailMusic);
  EXPECT_TRUE(music.isPlaying());

  Play(0, 0);
  gm->LevelCompleted();
  engine.Step();
  EXPECT_EQ(music.clip, SoundsController::Instance->LevelCompleteMusic);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(GameManagerTest, NextLevelReloadsWithTheNextLevelAndGoesHomeAfterTheLast) {
  Play(0, 1);
  // A handle rather than a pointer, so it can be tested after the reload: it turns empty once the
  // old manager is destroyed.
  platform::Handle<GameManager> played = gm;
  gm->LevelCompleted();
  Tap("Canvas/CompleteScreen/NextButton");
  EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
  // The button clears the flag straight away, before the new scene has loaded.
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_EQ(prefs().GetInt("0SelectedLevel"), 2);
  LeaveLoad();
  EXPECT_EQ(engine.activeScene().name(), "Gameplay");
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(played);
  EXPECT_TRUE(log.Contains("Loading progress : "));
  gm = GameManager::instance.get();
  // The level started by the reload is the one that was stored, index 2, which shows that the new
  // scene read the selection.
  EXPECT_TRUE(gm->Gamelevels[0]._gamelevels[2]._levels->activeSelf());

  // Both choices have no next level: index 2 of mode 0, reported as level_3, and index 0 of mode
  // 1, reported as level_1. The stored selection must stay as it was, not point past the end.
  for (int mode : {0, 1}) {  // the last of three, and a mode of one level
    SCOPED_TRACE(mode);
    Play(mode, mode == 0 ? 2 : 0);
    gm->LevelCompleted();
    Tap("Canvas/CompleteScreen/NextButton");
    EXPECT_TRUE(Sent("back_home_ level_" + std::to_string(mode == 0 ? 3 : 1)));
    LeaveLoad();
    EXPECT_EQ(engine.activeScene().name(), "Mainmenu");
    EXPECT_EQ(prefs().GetInt("SelectedMode"), mode);
    EXPECT_EQ(prefs().GetInt(std::to_string(mode) + "SelectedLevel"), mode == 0 ? 2 : 0);
  }
}

TEST_F(GameManagerTest, FailedLevelHoldsTheBrakeAndRestartsTheSameLevel) {
  Play(0, 1);
  auto* brake =
      engine.Find("Canvas/HUD/Controls/BrakeButton")->GetComponent<platform::BrakeButton>();
  engine.Step();
  // Checked before the failure so that the press found afterwards can only come from it.
  EXPECT_FALSE(brake->pressing);
  gm->LevelFailed();
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_TRUE(Shown("Canvas/FailScreen"));
  EXPECT_FALSE(gm->WeatherSystem->activeSelf());
  EXPECT_TRUE(log.Contains("Level Failed !"));
  EXPECT_TRUE(Sent("levelfail_ level_2"));
  EXPECT_TRUE(Requested("Admob_Interstitial_Low"));
  EXPECT_TRUE(BannerUp(&AdsManager::BigBanner));
  // The brake is pressed by the frames that run after the failure, not by the call itself.
  engine.RunFrames(3);
  EXPECT_TRUE(brake->pressing);

  // Pausing on top of the failure stops time and audio, so the restart has to undo both.
  gm->LevelPause();
  Tap("Canvas/FailScreen/RestartButton");
  LeaveLoad();
  EXPECT_EQ(engine.activeScene().name(), "Gameplay");
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(engine.system<platform::AudioSystem>().paused());
  EXPECT_EQ(prefs().GetInt("0SelectedLevel"), 1);
  EXPECT_FALSE(GameManager::instance->CompleteScreen->activeSelf());
}

TEST_F(GameManagerTest, HomeFromThePauseScreenLiftsTheAudioPause) {
  Play(0, 0);
  Tap("Canvas/HUD/PauseButton");
  Tap("Canvas/PauseScreen/HomeButton");
  EXPECT_FALSE(engine.system<platform::AudioSystem>().paused());
  EXPECT_TRUE(Sent("back_home_ level_1"));
  LeaveLoad();
  EXPECT_EQ(engine.activeScene().name(), "Mainmenu");
  // The instance belongs to the gameplay scene and empties when the menu replaces it.
  EXPECT_FALSE(GameManager::instance);
}

TEST_F(GameManagerTest, RunningOutOfTimeFailsALevelThatIsStillOn) {
  Play(0, 0);
  // The level's 60 s began with the step in Play(), so the time is up by the end of this run.
  RunSeconds(60);
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_TRUE(Shown("Canvas/FailScreen"));

  Play(0, 0);
  gm->LevelCompleted();
  // Removes the manager's "Level Failed !" of the first half, which would spoil the check below.
  log.Clear();
  RunSeconds(60);
  EXPECT_TRUE(log.Contains("Level Failed"));  // the timer's own line
  // The timer's line is also the beginning of the manager's, so the exclamation mark is what tells
  // the two apart. The timer still runs out after a completion, but the manager must not act on
  // it.
  EXPECT_FALSE(log.Contains("Level Failed !"));
  EXPECT_FALSE(Shown("Canvas/FailScreen"));
}

TEST_F(GameManagerTest, RewardedOffersStoreTheirRewardAndAskForAHighVideo) {
  struct Offer {
    const char* button;
    const char* reward;
  };
  for (const Offer& o : {Offer{"Canvas/FailScreen/SkipLevelButton", "SkipLevel"},
                         Offer{"Canvas/WatchVideoScreen/PayButton", "Coins"}}) {
    SCOPED_TRACE(o.reward);
    Play(0, 0);
    // Comes after Play(), and gives the tap a loaded video to show.
    mediation().MakeReady(platform::ads::AdKind::RewardedVideo, platform::ads::AdNetwork::AdMob,
                          "Admob_Rewarded_High");
    // Both buttons sit on screens that are hidden at this point, and a tap needs the whole path to
    // be active.
    engine.Find(o.button, true)->parent()->SetActive(true);
    Tap(o.button);
    EXPECT_EQ(prefs().GetString("Rewarded"), o.reward);  // held while its video plays
    EXPECT_TRUE(Requested("Admob_Rewarded_High"));
  }
}

TEST_F(GameManagerTest, CompletedSkipLevelVideoMovesOnToTheNextLevel) {
  Play(0, 0);
  gm->LevelFailed();
  mediation().MakeReady(platform::ads::AdKind::RewardedVideo, platform::ads::AdNetwork::AdMob,
                        "Admob_Rewarded_High");
  Tap("Canvas/FailScreen/SkipLevelButton");
  // Covers the rest of the video as well as the load that its reward sets off.
  LeaveLoad();
  // Skipping raises the unlock mark just as a completion would, so the next level is both open and
  // selected.
  EXPECT_EQ(prefs().GetInt("0UnlockedLevel"), 1);
  EXPECT_EQ(prefs().GetInt("0SelectedLevel"), 1);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(GameManager::GameOver);
  EXPECT_TRUE(GameManager::instance->Gamelevels[0]._gamelevels[1]._levels->activeSelf());
}

TEST_F(GameManagerTest, WithoutTheAdControllerOffersDoNothingAndAnalyticsSayTheReferenceIsGone) {
  Play(0, 0);
  engine.Destroy(AdsManager::Instance->gameObject());
  // Starts from a known empty value, so a reward stored by either call would show.
  prefs().SetString("Rewarded", "");
  gm->SkipLevel();
  gm->WatchVideoToGetCoins();
  EXPECT_EQ(prefs().GetString("Rewarded"), "");
  gm->LevelPause();
  EXPECT_TRUE(log.Contains("Reference not found"));
  gm->ResumeLevel();
  gm->Home();
  // The count covers the whole test: pausing and going home each log the line, and resuming adds
  // none.
  EXPECT_EQ(log.Count("Reference not found"), 2);
  LeaveLoad();
  EXPECT_EQ(engine.activeScene().name(), "Mainmenu");
}

TEST_F(GameManagerTest, ServiceOffersPayAtTheStationTheBusUses) {
  struct Case {
    const char* screen;
    int coins;
    int coinsAfter;
    bool videoOffered;
  };
  // Fuel costs 250 coins and a wash 150. With 1000 coins the price is taken and the screen closes.
  // With 100, short of both, the coins stay untouched, the screen stays open and the video offer
  // comes up.
  const Case cases[] = {{"FuelBuyScreen", 1000, 750, false},
                        {"FuelBuyScreen", 100, 100, true},
                        {"WashServiceScreen", 1000, 850, false},
                        {"WashServiceScreen", 100, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.coins));
    Play(0, 0);
    // Rebuilt for each case, since Play() reloads the scene. The fuel station is handed to the
    // bus, while the wash point is only placed in the scene.
    engine.Build([&] {
      RCC_Modifier::Instance->fuelStation = Make("FuelStation");
      RCC_Modifier::Instance->fuelStation->AddComponent<FuelStation>();
      Make("WashPoint").AddComponent<WashPoint>();
    });
    prefs().SetInt("Coins", c.coins);
    const std::string screen = std::string("Canvas/") + c.screen;
    engine.Find(screen, true)->SetActive(true);
    Tap(screen + "/PayButton");
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Shown(screen), c.videoOffered);
    EXPECT_EQ(Shown("Canvas/WatchVideoScreen"), c.videoOffered);
  }
}

TEST_F(GameManagerTest, MusicButtonTogglesThePlayerPanelAndTheSmallBanner) {
  Play(0, 0);
  Tap("Canvas/ObjectiveScreen/OkButton");
  Tap("Canvas/HUD/MusicButton");
  EXPECT_TRUE(Shown("Canvas/Mp3PlayerPanel"));
  // The icon shows while the panel is closed, and the small banner follows it: both give way to
  // the player and return with the second tap.
  EXPECT_FALSE(Shown("Canvas/HUD/MusicButton/Icon"));
  EXPECT_FALSE(BannerUp(&AdsManager::SmallBanner));
  Tap("Canvas/HUD/MusicButton");
  EXPECT_FALSE(Shown("Canvas/Mp3PlayerPanel"));
  EXPECT_TRUE(Shown("Canvas/HUD/MusicButton/Icon"));
  EXPECT_TRUE(BannerUp(&AdsManager::SmallBanner));
}

TEST_F(GameManagerTest, SelectionOutsideTheCatalogueFallsBackToTheFirstLevel) {
  // Neither the mode nor the level exists. The fallback replaces both together, so the bus stands
  // at the start of the first level of mode 0.
  Play(5, 9);
  EXPECT_TRUE(log.Contains("Level 9 of mode 5 is not in the catalogue; playing the first level"));
  EXPECT_TRUE(gm->Gamelevels[0]._gamelevels[0]._levels->activeSelf());
  ExpectAt(gm->_Player->transform().position(), {5, 1, -7});
}

// Play() is not used because the debug fields must be set after the manager exists but before the
// first step, when it starts and reads them. Mode 0 is stored beforehand, so finding 1 afterwards
// proves the test value was written over it and then used to build the level.
TEST_F(GameManagerTest, DebugStartStoresItsTestValuesFirst) {
  prefs().SetInt("SelectedMode", 0);
  engine.LoadSceneNow(2);
  gm = GameManager::instance.get();
  gm->debug = true;
  gm->testMode = 1;
  gm->testlevel = 0;
  engine.Step();
  EXPECT_EQ(prefs().GetInt("SelectedMode"), 1);
  EXPECT_EQ(prefs().GetInt("1SelectedLevel"), 0);
  EXPECT_EQ(Coins(), 200000000);
  EXPECT_TRUE(gm->Gamelevels[1]._gamelevels[0]._levels->activeSelf());
}

}  // namespace
