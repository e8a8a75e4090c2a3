/*
 * Update does the measuring and Display the writing, on separate clocks that share only
 * avgFrameRate.
 */
#include "menus/FPSDisplay.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

void FPSDisplay::Start() {
  display_Text = gameObject().GetComponent<platform::ui::Label>();
  if (!display_Text) {
    platform::Log::Error("FPSDisplay on '" + gameObject().name() +
                         "' needs a text label on its own object to show the frame rate");
    // Returns before the repeating call is set up, so without a label nothing runs on.
    SetEnabled(false);
    return;
  }
  InvokeRepeating([this] { Display(); }, 1, 1);
}

// One frame's 1/dt jitters and truncates (a steady 60 read 59); half a second of frames does not.
void FPSDisplay::Update() {
  constexpr float kWindow = 0.5f;  // seconds, unscaled
  ++frames_;
  measured_ += engine().time().unscaledDeltaTime;
  if (measured_ < kWindow) return;
  // 30 frames in 0.502 s make 59.8, which rounds to 60 where a plain cast would give 59.
  avgFrameRate = static_cast<int>(std::lround(static_cast<float>(frames_) / measured_));
  frames_ = 0;
  measured_ = 0;
}

void FPSDisplay::Display() {
  if (display_Text) display_Text->text = platform::ToText(avgFrameRate) + " FPS";
}
