#include "scenes/BuildList.h"

#include "platform/gl/FontAtlas.h"

#include "scenes/CityContent.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelCatalogue.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StartupScene.h"

namespace scenes {

void RegisterBuildList(platform::Engine& engine, const std::filesystem::path& dataDir) {
  platform::gl::ShippedFonts() = platform::gl::FontFiles::In(dataDir / "fonts");
  // The first scene also creates the controllers that live for the whole run.
  engine.AddScene("Splash", [](platform::Scene& scene) {
    BuildStartupScene(scene);
    BuildSplashScene(scene);
  });
  engine.AddScene("Mainmenu", MainMenuSceneBuilder(dataDir), {"MainMenu"});
  // The level controller and HUD, then the city and the selected level's route, in one batch.
  engine.AddScene("Gameplay", [gameplay = GameplaySceneBuilder(dataDir),
                               city = CityContentBuilder(dataDir)](platform::Scene& scene) {
    gameplay(scene);
    city(scene);
  });
}

void RegisterBuildList(platform::Engine& engine) {
  RegisterBuildList(engine, DefaultDataDir());
}

}  // namespace scenes
