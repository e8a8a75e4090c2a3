/*
 * Drives two lights from one flag that a repeating timer flips.
 */
#include "bus/Siren_Light.h"

void Siren_Light::Awake() {
  // Flips IsRed from false to true, so Light1 is lit first, without waiting for the timer.
  LightOn();
  InvokeRepeating([this] { LightOn(); }, speed, speed);
}

void Siren_Light::LightOn() {
  IsRed = !IsRed;
  if (Light1) Light1->SetActive(IsRed);
  if (Light2) Light2->SetActive(!IsRed);
}
