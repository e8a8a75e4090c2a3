// SDL2 and SDL2_mixer, opened at run time on the desktop: headless runs and machines without
// the libraries never touch them, and the game binary links nothing of the desktop stack. A
// phone build (CITYBUS_GLES) links them instead.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>

namespace platform {

// clang-format off
#define CITYBUS_SDL_FUNCTIONS(X) \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_CreateWindow) \
  X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) \
  X(SDL_GL_DeleteContext) X(SDL_GL_GetProcAddress) X(SDL_GL_SetSwapInterval) \
  X(SDL_GL_SwapWindow) X(SDL_GL_GetDrawableSize) X(SDL_PollEvent) \
  X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_Delay) \
  X(SDL_GetKeyboardState) X(SDL_GameControllerOpen) X(SDL_GameControllerClose) \
  X(SDL_GameControllerGetAxis) X(SDL_GameControllerGetButton) \
  X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID) X(SDL_NumSensors) \
  X(SDL_SensorGetDeviceType) X(SDL_SensorOpen) X(SDL_SensorClose) X(SDL_SensorGetData) \
  X(SDL_GameControllerHasSensor) X(SDL_GameControllerSetSensorEnabled) \
  X(SDL_GameControllerGetSensorData)
// clang-format on

// clang-format off
#define CITYBUS_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudioDevice) X(Mix_CloseAudio) X(Mix_HookMusic)
// clang-format on

#define CITYBUS_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;

// Entry points of the SDL2 library.
struct SdlApi {
  CITYBUS_SDL_FUNCTIONS(CITYBUS_DECLARE_FUNCTION)
};

// Entry points of the SDL2_mixer library.
struct MixerApi {
  CITYBUS_MIXER_FUNCTIONS(CITYBUS_DECLARE_FUNCTION)
};

#undef CITYBUS_DECLARE_FUNCTION

// The process-wide SDL2 entry points, or null with `error` saying what is missing.
const SdlApi* LoadSdl(std::string& error);
// The process-wide SDL2_mixer entry points, or null with `error` saying what is missing.
const MixerApi* LoadMixer(std::string& error);

}  // namespace platform
