#include "scenes/BuildList.h"

#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StartupScene.h"

namespace scenes {

void RegisterBuildList(platform::Engine& engine) {
  // The first scene also creates the controllers that live for the whole run.
  engine.AddScene("Splash", [](platform::Scene& scene) {
    BuildStartupScene(scene);
    BuildSplashScene(scene);
  });
  engine.AddScene("Mainmenu", BuildMainMenuScene, {"MainMenu"});
  engine.AddScene("Gameplay", BuildGameplayScene);
}

}  // namespace scenes
