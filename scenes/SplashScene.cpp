#include "scenes/SplashScene.h"

#include "menus/SplashScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scenes {

void BuildSplashScene(platform::Scene& scene) {
  auto& root = scene.CreateObject("Splash");
  auto& logo = scene.CreateObject("Logo", &root).AddComponent<platform::ui::Image>();
  logo.sprite = platform::ui::MakeSprite("splash_logo");
  logo.Place(platform::ui::Anchor::Center(), {0, -40}, {420, 220});
  // The splash animation: the logo's title fades in once enabled.
  auto& title = scene.CreateObject("Title", &root).AddComponent<platform::ui::Label>();
  title.text = "City Bus Driving";
  title.Place(platform::ui::Anchor::Center(), {0, 110}, {480, 60});
  title.SetEnabled(false);
  root.AddComponent<SplashScreen>().Splash = title;
}

}  // namespace scenes
