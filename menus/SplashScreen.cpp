/*
 * Runs the splash as one routine: the scene loads 0.5 s plus SceneTime after Start, 4 s by
 * default.
 */
#include "menus/SplashScreen.h"

#include "platform/core/Engine.h"

void SplashScreen::Start() {
  StartCoroutine(Sequence());
}

platform::Routine SplashScreen::Sequence() {
  co_await platform::WaitForSeconds(0.5f);
  if (Splash) Splash->SetEnabled(true);
  co_await platform::WaitForSeconds(SceneTime);
  engine().LoadScene(1);
}
