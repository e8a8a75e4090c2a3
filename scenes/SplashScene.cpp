#include "scenes/SplashScene.h"

#include "menus/SplashScreen.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scenes {

void BuildSplashScene(platform::Scene& scene) {
  auto& root = scene.CreateObject("Splash");
  auto& logoObject = scene.CreateObject("Logo", &root);
  auto& logo = logoObject.AddComponent<platform::ui::Image>();
  logo.sprite = platform::ui::MakeSprite("splash_logo");
  logo.Place(platform::ui::Anchor::Center(), {0, -40}, {420, 220});
  auto& title = scene.CreateObject("Title", &root).AddComponent<platform::ui::Label>();
  title.text = "City Bus Driving";
  title.Place(platform::ui::Anchor::Center(), {0, 110}, {480, 60});
  // The splash animation stands still until the splash component starts it.
  auto& animation = logoObject.AddComponent<platform::Animator>();
  animation.SetEnabled(false);
  root.AddComponent<SplashScreen>().Splash = animation;
}

}  // namespace scenes
