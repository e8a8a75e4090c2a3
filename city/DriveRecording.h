// What a driver does in one frame (pedals, steering, the controls tapped), and a run's worth of
// it as a text file: a header naming the mode, level, seed and game version it was recorded
// with, one line per frame in which something changed, and a checksum of the game's state every
// few seconds, so a replay with the same seed ends exactly where the recorded run did, or says
// where it parted from it.
#pragma once

#include <cstdint>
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

// What a recording was made on; a replay plays the same.
struct RecordingHeader {
  int mode = 0;
  int level = 0;  // from 0; kAllLevels for a run of every level
  std::uint64_t seed = 1;
  std::string version = CITYBUS_VERSION;
  static constexpr int kAllLevels = -1;
  bool operator==(const RecordingHeader&) const = default;
};

class DriveRecording {
 public:
  static constexpr const char* kHeader = "citybus drive recording 2";
  // Frames between two state checksums: 3 s at 60 frames a second.
  static constexpr long kChecksumFrames = 180;
  // The autopilot's run of every shipped level fills about 1.3 MB.
  static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;

  RecordingHeader header;

  // Keeps the frame when it differs from the last kept one or taps something.
  void Record(long frame, const DriverFrame& what);
  // The frame recorded at `frame`, if that frame changed anything.
  const DriverFrame* At(long frame) const;
  std::size_t size() const { return frames_.size(); }
  void RecordChecksum(long frame, std::uint64_t sum) { checksums_[frame] = sum; }
  // The state checksum taken at `frame`, if one was.
  std::optional<std::uint64_t> ChecksumAt(long frame) const;
  std::size_t checksums() const { return checksums_.size(); }
  bool operator==(const DriveRecording& other) const;

  std::string Text() const;
  bool Save(const std::filesystem::path& file, std::string& error) const;
  // Nullopt with `error` naming the line and field at fault; `name` names the file in it.
  static std::optional<DriveRecording> Parse(const std::string& text, const std::string& name,
                                             std::string& error);
  static std::optional<DriveRecording> Load(const std::filesystem::path& file, std::string& error);

 private:
  std::map<long, DriverFrame> frames_;
  std::map<long, std::uint64_t> checksums_;
  std::optional<DriverFrame> last_;
};
