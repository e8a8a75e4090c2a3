/*
 * Looks up the engine's current frame count, so frames must be numbered as they were while
 * recording.
 */
#include "city/ReplayDriver.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

void ReplayDriver::Update() {
  if (!recording) return;
  const DriverFrame* frame = recording->At(engine().time().frameCount);
  auto* bus = gameObject().GetComponent<platform::VehicleController>();
  if (frame && bus) ApplyDriverFrame(engine(), *bus, *frame);
}
