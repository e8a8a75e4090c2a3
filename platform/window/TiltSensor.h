// The tilt scheme's sensor: the device's accelerometer through SDL's sensor interface, or else
// a gamepad's motion sensor. Where neither exists (most desktops) there is no reading, and the
// on-screen steering buttons and the keyboard stand in, so choosing Tilt never leaves the bus
// unsteerable.
#pragma once

#include "platform/window/SdlLibrary.h"

namespace platform {

class TiltSensor {
 public:
  explicit TiltSensor(const SdlApi& sdl) : sdl_(sdl) {}
  ~TiltSensor();
  TiltSensor(const TiltSensor&) = delete;
  TiltSensor& operator=(const TiltSensor&) = delete;

  // Opens the first accelerometer of the device, if it has one.
  void OpenDevice();
  // A gamepad came or went; its motion sensor serves when the device has none.
  void UsePad(SDL_GameController* pad);
  // The sideways share of gravity, -1 (tipped left) to 1 (tipped right); false with no sensor.
  bool Read(float& tilt) const;

  // Gravity along the axis that a steering tilt moves it onto, as a share of its strength.
  static float SidewaysShare(float alongAxis, float x, float y, float z);

 private:
  const SdlApi& sdl_;
  SDL_Sensor* device_ = nullptr;
  SDL_GameController* pad_ = nullptr;
};

}  // namespace platform
