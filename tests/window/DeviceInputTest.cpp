// Frame pacing and the driving controls read from the keyboard and a gamepad.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/window/DrivingInput.h"
#include "platform/window/FramePacer.h"

using namespace platform;

namespace {

// Covers two separate pieces used around each frame: the pacer, which turns clock readings into
// time steps and waits, and the mapping from keys or a pad to driving input. Clock times are
// passed in as plain numbers, so no test sleeps. The input tests fill a VehicleInputState and read
// it back through ResolveInput, and thus check both stages together.
TEST(FramePacerTest, DeltasAreRealTimeClampedAndPacedToTheTarget) {
  FramePacer pacer;
  EXPECT_FLOAT_EQ(pacer.BeginFrame(10.0, -1), 1.0f / 60);  // first frame: one budget
  // The frame began at 10.0 and its work took 0.004 s, so the rest of the 1/60 s budget remains. A
  // target of -1 or 0 means 60 frames per second.
  EXPECT_NEAR(pacer.WaitAfterFrame(10.004, -1), 1.0 / 60 - 0.004, 1e-9);
  EXPECT_NEAR(pacer.BeginFrame(10.02, -1), 0.02f, 1e-6);
  // No time has passed since the frame began at 10.02, so the wait is the full 1/30 s.
  EXPECT_NEAR(pacer.WaitAfterFrame(10.02, 30), 1.0 / 30, 1e-9);
  EXPECT_EQ(pacer.WaitAfterFrame(11.0, 30), 0);                        // late: no wait
  EXPECT_FLOAT_EQ(pacer.BeginFrame(15.0, 30), FramePacer::kMaxDelta);  // a stall
  // From 15 back to 14 would be a step of -1 s; zero keeps game time from running backwards.
  EXPECT_FLOAT_EQ(pacer.BeginFrame(14.0, 30), 0);                      // a clock that stepped back
  EXPECT_DOUBLE_EQ(FramePacer::FrameBudget(0), 1.0 / 60);
  EXPECT_DOUBLE_EQ(FramePacer::FrameBudget(120), 1.0 / 120);
  EXPECT_DOUBLE_EQ(FramePacer::FrameBudget(600), 1.0 / FramePacer::kMaxFrameRate);
}

TEST(DrivingInputTest, ArrowsAndWasdDriveAndSpaceHoldsTheHandbrake) {
  struct Case {
    std::vector<SDL_Scancode> held;
    VehicleInput expected;
  };
  // The expected values are throttle, brake, steer and handbrake, with steer negative to the left.
  const Case cases[] = {
      {{}, {0, 0, 0, false}},
      {{SDL_SCANCODE_UP}, {1, 0, 0, false}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {1, 0, 1, false}},
      {{SDL_SCANCODE_S, SDL_SCANCODE_LEFT}, {0, 1, -1, false}},
      {{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, {0, 0, 0, false}},  // both ways cancel out
      {{SDL_SCANCODE_SPACE}, {0, 0, 0, true}},
  };
  for (const Case& c : cases) {
    // One byte per scancode, the layout SDL itself uses for its keyboard state.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> keys{};
    for (SDL_Scancode k : c.held) keys[k] = 1;
    // A new state for each case keeps a key held in one from leaking into the next.
    VehicleInputState state;
    ApplyKeyboard(keys.data(), state);
    VehicleInput in = ResolveInput(state, InputScheme::SteeringWheel);
    EXPECT_EQ(in.throttle, c.expected.throttle);
    EXPECT_EQ(in.brake, c.expected.brake);
    EXPECT_EQ(in.steer, c.expected.steer);
    EXPECT_EQ(in.handbrake, c.expected.handbrake);
  }
}

TEST(DrivingInputTest, PadStickHasADeadZoneAndTriggersDrive) {
  EXPECT_EQ(PadAxis(3000), 0);  // a worn stick at rest
  EXPECT_FLOAT_EQ(PadAxis(32767), 1);
  EXPECT_FLOAT_EQ(PadAxis(-32768), -1);
  // The value is rescaled beyond the dead zone, so steering starts from zero without a jump. On a
  // straight line ending at 1, reaching 0.5 at 0.575 puts the edge at 0.15, as (0.575 - 0.15) /
  // 0.85 = 0.5.
  EXPECT_NEAR(PadAxis(static_cast<std::int16_t>(32767 * 0.575f)), 0.5f, 1e-3);

  VehicleInputState state;
  ApplyPad({-32768, 0, 32767, true}, state);
  VehicleInput in = ResolveInput(state, InputScheme::SteeringWheel);
  EXPECT_FLOAT_EQ(in.throttle, 1);
  EXPECT_FLOAT_EQ(in.steer, -1);
  EXPECT_TRUE(in.handbrake);
  ApplyPad({}, state);  // a released pad lets go of everything
  in = ResolveInput(state, InputScheme::SteeringWheel);
  EXPECT_EQ(in.throttle, 0);
  EXPECT_EQ(in.steer, 0);
  EXPECT_FALSE(in.handbrake);
}

}  // namespace
