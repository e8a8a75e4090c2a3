/*
 * Opens the window, attaches the renderer and optional sound, plays frames, then shuts these down
 * and writes the screenshot. In each frame a WindowSession drains SDL's events into the pointer
 * queue and pad list, then samples keyboard, pad and tilt into the vehicle controls; only then
 * does the engine step, so it sees that frame's input. The pacer supplies the step's delta and the
 * wait after it. If the window or the renderer cannot start, the run ends with 1 before any frame.
 */
#include "platform/window/RunWindow.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audiodevice/MixerAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/gl/Renderer.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/DrivingInput.h"
#include "platform/window/FramePacer.h"
#include "platform/window/PointerInput.h"
#include "platform/window/TiltSensor.h"

namespace platform {
namespace {

// The key that sounds the horn, through the horn button (scenes name it either way).
constexpr SDL_Scancode kHornKey = SDL_SCANCODE_H;
const std::vector<std::string> kHornButtons{"Horn", "HornButton"};

// Routes one window's input for the length of PlayFrames. It holds references to the window and
// the engine's systems, so it must not outlive them; being local to PlayFrames, it closes its pads
// before RunWindow closes the window.
class WindowSession {
 public:
  WindowSession(Engine& engine, Window& window)
      : window_(window),
        sdl_(window.sdl()),
        renderer_(engine.system<gl::Renderer>()),
        pointer_(engine.system<PointerInput>()),
        controls_(engine.system<VehicleControls>()),
        tilt_(sdl_) {
    tilt_.OpenDevice();
  }

  ~WindowSession() {
    for (auto& [id, pad] : pads_) sdl_.SDL_GameControllerClose(pad);
  }

  // False when the window was closed.
  bool HandleEvents();
  void ReadDevices();
  // The viewport and the pointer canvas take the same drawable size, so hit testing stays in step
  // with what is drawn.
  void Resize() {
    Vec2 size = window_.drawableSize();
    renderer_.SetViewport(size);
    pointer_.SetWindowSize(size);
  }

 private:
  // Mouse events come in window points, while the canvas counts pixels: at 2 pixels per point,
  // (100, 50) becomes (200, 100).
  Vec2 PointerAt(int x, int y) const {
    float k = window_.pixelsPerPoint();
    return {x * k, y * k};
  }
  // SDL gives finger positions as shares of the window: (0.5, 0.25) on 1280 x 720 is pixel (640,
  // 180).
  Vec2 FingerAt(float x, float y) const {
    Vec2 size = window_.drawableSize();
    return {x * size.x, y * size.y};
  }
  void HandleKey(const SDL_KeyboardEvent& key);

  Window& window_;
  const SdlApi& sdl_;
  gl::Renderer& renderer_;
  PointerInput& pointer_;
  VehicleControls& controls_;
  // Keyed by instance id, so begin() is the open pad with the lowest id; that one both drives and
  // serves tilt.
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  TiltSensor tilt_;
};

void WindowSession::HandleKey(const SDL_KeyboardEvent& key) {
  // A held key sends repeated key-downs, which would press the horn button again and again.
  if (key.repeat || key.keysym.scancode != kHornKey) return;
  pointer_.ButtonKey(kHornButtons, key.type == SDL_KEYDOWN);
}

bool WindowSession::HandleEvents() {
  SDL_Event e;
  bool open = true;
  while (sdl_.SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Closing does not cut the loop short: the remaining events are still drained, and
        // PlayFrames steps this frame before it checks the result.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize();
        break;
      // Touches arrive as finger events; SDL's mouse copies of them are skipped.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          pointer_.PointerDown(PointerAt(e.button.x, e.button.y));
        else
          pointer_.PointerUp(PointerAt(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is down; plain hovering queues nothing.
        if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
          pointer_.PointerMove(PointerAt(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERMOTION:
        pointer_.PointerMove(FingerAt(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId);
        break;
      case SDL_FINGERDOWN:
        pointer_.PointerDown(FingerAt(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId);
        break;
      case SDL_FINGERUP:
        pointer_.PointerUp(FingerAt(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(e.key);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Added pads are named by device index, removed ones by instance id.
        if (SDL_GameController* pad = sdl_.SDL_GameControllerOpen(e.cdevice.which)) {
          pads_[sdl_.SDL_JoystickInstanceID(sdl_.SDL_GameControllerGetJoystick(pad))] = pad;
          // Passes the first pad, not necessarily the new one, so tilt reads the same pad as
          // ReadDevices.
          tilt_.UsePad(pads_.begin()->second);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
          sdl_.SDL_GameControllerClose(it->second);
          pads_.erase(it);
          // The sensor keeps a plain pointer to its pad, so it must be moved to another pad, or to
          // null, once this one is closed.
          tilt_.UsePad(pads_.empty() ? nullptr : pads_.begin()->second);
        }
        break;
      default:
        break;
    }
  }
  return open;
}

void WindowSession::ReadDevices() {
  VehicleInputState& state = controls_.state;
  // SDL refreshes this array while events are polled, so HandleEvents has to run first.
  ApplyKeyboard(sdl_.SDL_GetKeyboardState(nullptr), state);
  // Without a pad the zeroed reading is still applied; otherwise unplugging one mid-turn would
  // leave its last steering and throttle in force.
  PadReading pad;
  if (!pads_.empty()) {
    SDL_GameController* first = pads_.begin()->second;
    pad.leftX = sdl_.SDL_GameControllerGetAxis(first, SDL_CONTROLLER_AXIS_LEFTX);
    pad.leftTrigger = sdl_.SDL_GameControllerGetAxis(first, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad.rightTrigger = sdl_.SDL_GameControllerGetAxis(first, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    pad.handbrake = sdl_.SDL_GameControllerGetButton(first, SDL_CONTROLLER_BUTTON_A) != 0;
  }
  ApplyPad(pad, state);
  // Read leaves `state.tilt` untouched when it fails, so `tiltSensor` tells whether the value is
  // current.
  controls_.tiltSensor = tilt_.Read(state.tilt);
}

// Plays frames until the window closes, the game quits or the frame budget is spent; returns
// the frames played, and the last one in `shot` when a screenshot is asked for.
void PlayFrames(Engine& engine, Window& window, const WindowOptions& options, WindowRun& run,
                gl::Frame& shot) {
  gl::Renderer& renderer = engine.system<gl::Renderer>();
  // The presenter refers to `window`, which RunWindow keeps alive until after the renderer is
  // detached.
  renderer.SetPresenter([&window] { window.Swap(); });
  WindowSession session(engine, window);
  session.Resize();
  FramePacer pacer;
  long frames = 0;
  bool open = true;
  const double started = window.Now();
  while (open && !engine.application().quitRequested() &&
         (options.maxFrames <= 0 || frames < options.maxFrames) &&
         (options.maxSeconds <= 0 || window.Now() - started < options.maxSeconds)) {
    open = session.HandleEvents();
    session.ReadDevices();
    // Read once before the step, so a target changed by the game during the step takes effect from
    // the next frame.
    int rate = engine.time().targetFrameRate;
    engine.Step(pacer.BeginFrame(window.Now(), rate));
    run.drawCalls += renderer.lastFrame().drawCalls;
    run.triangles += static_cast<double>(renderer.lastFrame().triangles);
    bool last = ++frames == options.maxFrames;
    if (last && !options.screenshot.empty()) shot = renderer.ReadScreenshot();
    if (options.unpaced) continue;
    double wait = pacer.WaitAfterFrame(window.Now(), rate);
    // SDL_Delay takes whole milliseconds and the cast rounds down: 0.0067 s becomes 6 ms. Waits of
    // a millisecond or less are skipped.
    if (wait > 0.001) window.sdl().SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  renderer.PresentLast();
  run.frames = frames;
  run.seconds = window.Now() - started;
}

}  // namespace

int RunWindow(Engine& engine, const WindowOptions& options, WindowRun* run) {
  Window window;
  std::string error;
  if (!window.Open(options.window, error)) {
    Log::Error("No window: " + error);
    return 1;
  }
  gl::Renderer& renderer = engine.system<gl::Renderer>();
  if (!renderer.Attach(window.sdl().SDL_GL_GetProcAddress, error)) {
    Log::Error("No renderer: " + error);
    return 1;
  }
  MixerAudioDevice sound;
  if (options.sound) sound.Open(engine);
  engine.application().SetDesktopOpener(true);
  AdOverlay::LetPlayerFinishAds(engine);

  renderer.SetDebugDraw(options.debugDraw);
  WindowRun played;
  gl::Frame shot;
  PlayFrames(engine, window, options, played, shot);
  Log::Info("Window closed after " + ToText(played.frames) + " frames, " +
            ToText(std::round(played.frames / std::max(played.seconds, 1e-6))) +
            " frames a second");
  if (run) *run = played;
  sound.Close();
  renderer.Detach();
  window.Close();
  // `shot` is already in memory, so it can be written after the window has closed. A failed write
  // is logged but the run still returns 0.
  if (!options.screenshot.empty() && !gl::WritePng(shot, options.screenshot, error))
    Log::Error("No screenshot: " + error);
  return 0;
}

}  // namespace platform
