/*
 * Mirrors a splash sprite ten times a second to make it look alive, and switches TubWater on
 * whenever it is enabled.
 */
#include "bus/WaterSplashing.h"

#include "platform/render/SpriteRenderer.h"

void WaterSplashing::Awake() {
  splash_ = gameObject().GetComponent<platform::SpriteRenderer>();
  InvokeRepeating([this] { Mirror(); }, 0.1f, 0.1f);
}

void WaterSplashing::OnEnable() {
  if (TubWater) TubWater->SetActive(true);
}

void WaterSplashing::Mirror() {
  if (splash_) splash_->flipX = !splash_->flipX;
}
