/*
 * Each frame starts a coroutine that shifts the opacity by 0.01 after a delay. The direction is
 * fixed when a step starts, so steps already waiting still land after a turn.
 */
#include "play/UIBlinker.h"

#include "platform/core/GameObject.h"

void UIBlinker::Start() {
  _imge = gameObject().GetComponent<platform::ui::Image>();
  if (_imge) _color = _imge->color;
}

void UIBlinker::Update() {
  if (currentAlpha >= 1.0f) {
    fadeIn = false;
    StartCoroutine(OpacityStep(-0.01f));
  } else if (currentAlpha <= minAlpha) {
    fadeIn = true;
    StartCoroutine(OpacityStep(0.01f));
  } else {
    StartCoroutine(OpacityStep(fadeIn ? 0.01f : -0.01f));
  }
  if (_imge) _imge->color.a = currentAlpha;
}

platform::Routine UIBlinker::OpacityStep(float amount) {
  co_await platform::WaitForSeconds(repeating_Delay);
  currentAlpha += amount;
}
