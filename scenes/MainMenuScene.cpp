#include "scenes/MainMenuScene.h"

#include "menus/MainMenuController.h"

namespace scenes {

void BuildMainMenuScene(platform::Scene& scene) {
  scene.CreateObject("MainMenuController").AddComponent<MainMenuController>();
}

}  // namespace scenes
