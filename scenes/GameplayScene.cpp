#include "scenes/GameplayScene.h"

#include "play/GameManager.h"
#include "scenes/LevelCatalogue.h"

namespace scenes {

platform::SceneBuilder GameplaySceneBuilder(std::filesystem::path dataDir) {
  return [dataDir](platform::Scene& scene) {
    platform::GameObject& controller = scene.CreateObject("GameManager");
    auto& manager = controller.AddComponent<GameManager>();
    manager.Gamelevels = BuildCatalogueObjects(scene, LoadLevelCatalogue(dataDir), nullptr);
  };
}

void BuildGameplayScene(platform::Scene& scene) {
  GameplaySceneBuilder(DefaultDataDir())(scene);
}

}  // namespace scenes
