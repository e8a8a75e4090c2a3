#include "platform/window/TiltSensor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

TiltSensor::~TiltSensor() {
  if (device_) sdl_.SDL_SensorClose(device_);
}

void TiltSensor::OpenDevice() {
  for (int i = 0; i < sdl_.SDL_NumSensors() && !device_; ++i)
    if (sdl_.SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) device_ = sdl_.SDL_SensorOpen(i);
  if (device_) Log::Info("Tilt steering reads the device's accelerometer");
}

void TiltSensor::UsePad(SDL_GameController* pad) {
  pad_ = nullptr;
  if (!pad || !sdl_.SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL)) return;
  if (sdl_.SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) != 0) return;
  pad_ = pad;
  Log::Info("Tilt steering reads the gamepad's motion sensor");
}

float TiltSensor::SidewaysShare(float alongAxis, float x, float y, float z) {
  const float g = std::sqrt(x * x + y * y + z * z);
  if (g < 1e-3f || !std::isfinite(g)) return 0;
  return std::clamp(alongAxis / g, -1.0f, 1.0f);
}

bool TiltSensor::Read(float& tilt) const {
  float a[3] = {0, 0, 0};
  // A phone held in landscape is steered about its screen's normal, which moves gravity onto
  // its long (y) axis; a gamepad held flat rolls it onto its x axis.
  if (device_ && sdl_.SDL_SensorGetData(device_, a, 3) == 0) {
    tilt = SidewaysShare(-a[1], a[0], a[1], a[2]);
    return true;
  }
  if (pad_ && sdl_.SDL_GameControllerGetSensorData(pad_, SDL_SENSOR_ACCEL, a, 3) == 0) {
    tilt = SidewaysShare(a[0], a[0], a[1], a[2]);
    return true;
  }
  return false;
}

}  // namespace platform
