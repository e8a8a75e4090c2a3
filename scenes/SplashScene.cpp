/*
 * Assembles the opening screen under one root object: a full-screen backdrop, a logo and a title.
 * The logo carries a disabled Animator, and the SplashScreen component on the root receives a
 * reference to it, so the timing lies with that component and not with this builder.
 */
#include "scenes/SplashScene.h"

#include "art/Palette.h"
#include "art/icons/Icons.h"
#include "menus/SplashScreen.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scenes {

void BuildSplashScene(platform::Scene& scene) {
  auto& root = scene.CreateObject("Splash");
  auto& backdrop = root.AddComponent<platform::ui::Image>();
  backdrop.fillsScreen = true;
  backdrop.color = art::palette::menuBackdrop;
  auto& logoObject = scene.CreateObject("Logo", &root);
  auto& logo = logoObject.AddComponent<platform::ui::Image>();
  logo.sprite = art::icons::SplashLogo();
  // Positions are offsets from the centre with y growing downwards, so the logo at -40 stands
  // above the title at 130.
  logo.Place(platform::ui::Anchor::Center(), {0, -40}, {440, 240});
  auto& title = scene.CreateObject("Title", &root).AddComponent<platform::ui::Label>();
  title.text = "City Bus Driving";
  title.Place(platform::ui::Anchor::Center(), {0, 130}, {480, 60});
  title.fontSize = 40;
  title.color = art::palette::onPrimary;
  // The splash animation stands still until the splash component starts it.
  auto& animation = logoObject.AddComponent<platform::Animator>();
  animation.SetEnabled(false);
  // The component sits on the root while its animator sits on the logo, so the link has to be set
  // explicitly here.
  root.AddComponent<SplashScreen>().Splash = animation;
}

}  // namespace scenes
