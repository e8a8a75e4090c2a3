#include "city/DriveRecording.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"

bool DriverFrame::operator==(const DriverFrame& other) const {
  return input.throttle == other.input.throttle && input.brake == other.input.brake &&
         input.steer == other.input.steer && input.handbrake == other.input.handbrake &&
         taps == other.taps;
}

void ApplyDriverFrame(platform::Engine& engine, platform::VehicleController& bus,
                      const DriverFrame& frame) {
  bus.SetInput(frame.input);
  for (const auto& path : frame.taps) platform::ui::Tap(engine, path);
}

void DriveRecording::Record(long frame, const DriverFrame& what) {
  if (what.taps.empty() && last_ && *last_ == what) return;
  frames_[frame] = what;
  last_ = what;
  last_->taps.clear();
}

const DriverFrame* DriveRecording::At(long frame) const {
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : &it->second;
}

namespace {

// Exact to the bit, so a replay feeds the physics the very same numbers.
std::string Exact(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}

bool ReadFloat(const std::string& text, float& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseLine(const std::string& line, long& frame, DriverFrame& out) {
  std::istringstream in(line);
  std::string field;
  std::vector<std::string> fields;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (fields.size() < 5) return false;
  char* end = nullptr;
  frame = std::strtol(fields[0].c_str(), &end, 10);
  if (end == fields[0].c_str() || *end != '\0' || frame < 0) return false;
  auto& input = out.input;
  if (!ReadFloat(fields[1], input.throttle) || !ReadFloat(fields[2], input.brake) ||
      !ReadFloat(fields[3], input.steer) || (fields[4] != "0" && fields[4] != "1"))
    return false;
  input.handbrake = fields[4] == "1";
  out.taps.assign(fields.begin() + 5, fields.end());
  return true;
}

}  // namespace

bool DriveRecording::Save(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  out << kHeader << "\n";
  for (const auto& [frame, what] : frames_) {
    out << frame << '\t' << Exact(what.input.throttle) << '\t' << Exact(what.input.brake) << '\t'
        << Exact(what.input.steer) << '\t' << (what.input.handbrake ? 1 : 0);
    for (const auto& tap : what.taps) out << '\t' << tap;
    out << '\n';
  }
  out.flush();
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

std::optional<DriveRecording> DriveRecording::Load(const std::filesystem::path& file,
                                                   std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    error = file.string() + " line 1: not a drive recording";
    return std::nullopt;
  }
  DriveRecording recording;
  for (int number = 2; std::getline(in, line); ++number) {
    long frame = 0;
    DriverFrame what;
    if (!ParseLine(line, frame, what)) {
      error = file.string() + " line " + std::to_string(number) + ": not a recorded frame";
      return std::nullopt;
    }
    recording.frames_[frame] = std::move(what);
  }
  return recording;
}
