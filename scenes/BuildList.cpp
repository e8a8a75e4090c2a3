#include "scenes/BuildList.h"

#include "scenes/StartupScene.h"

namespace scenes {

void RegisterBuildList(platform::Engine& engine) {
  engine.AddScene("Startup", BuildStartupScene);
}

}  // namespace scenes
