// What a driver does in one frame (pedals, steering, the controls tapped), and a run's worth of
// it as a text file: one line per frame in which something changed, so a replay with the same
// seed ends exactly where the recorded run did.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vehicle/VehicleInput.h"

namespace platform {
class Engine;
class VehicleController;
}  // namespace platform

struct DriverFrame {
  platform::VehicleInput input;
  std::vector<std::string> taps;  // paths of the controls tapped, in order
  bool operator==(const DriverFrame& other) const;
};

// Hands the frame to the bus and taps its controls.
void ApplyDriverFrame(platform::Engine& engine, platform::VehicleController& bus,
                      const DriverFrame& frame);

class DriveRecording {
 public:
  static constexpr const char* kHeader = "citybus drive recording 1";

  // Keeps the frame when it differs from the last kept one or taps something.
  void Record(long frame, const DriverFrame& what);
  // The frame recorded at `frame`, if that frame changed anything.
  const DriverFrame* At(long frame) const;
  std::size_t size() const { return frames_.size(); }

  bool Save(const std::filesystem::path& file, std::string& error) const;
  // Nullopt with `error` naming the line at fault.
  static std::optional<DriveRecording> Load(const std::filesystem::path& file, std::string& error);

 private:
  std::map<long, DriverFrame> frames_;
  std::optional<DriverFrame> last_;
};
