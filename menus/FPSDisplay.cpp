#include "menus/FPSDisplay.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

void FPSDisplay::Start() {
  display_Text = gameObject().GetComponent<platform::ui::Label>();
  if (!display_Text) {
    platform::Log::Error("FPSDisplay on '" + gameObject().name() +
                         "' needs a text label on its own object to show the frame rate");
    SetEnabled(false);
    return;
  }
  InvokeRepeating([this] { Display(); }, 1, 1);
}

void FPSDisplay::Update() {
  const float frame = engine().time().unscaledDeltaTime;
  if (frame > 0) avgFrameRate = static_cast<int>(1.0f / frame);
}

void FPSDisplay::Display() {
  if (display_Text) display_Text->text = platform::ToText(avgFrameRate) + " FPS";
}
