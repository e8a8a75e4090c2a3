/*
 * Keeps a run as two maps keyed by frame number, one of driver frames and one of state checksums,
 * and turns them into tab-separated text and back. Record drops a frame that repeats the last
 * input, so a lookup that finds nothing means no change. Text walks both maps in one pass; Parse
 * reads the header lines in their fixed order, then gives each further line to one LineReader and
 * stops at the first bad one, with its line number in the error.
 */
#include "city/DriveRecording.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/io/InputFile.h"
#include "platform/io/NumberBounds.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"

// Floats are compared exactly, so the slightest change of pedal or steering makes Record keep the
// frame.
bool DriverFrame::operator==(const DriverFrame& other) const {
  return input.throttle == other.input.throttle && input.brake == other.input.brake &&
         input.steer == other.input.steer && input.handbrake == other.input.handbrake &&
         taps == other.taps;
}

// Autopilot and ReplayDriver both come through here, so a replay sets the input and then taps in
// the same order as the live run.
void ApplyDriverFrame(platform::Engine& engine, platform::VehicleController& bus,
                      const DriverFrame& frame) {
  bus.SetInput(frame.input);
  for (const auto& path : frame.taps) platform::ui::Tap(engine, path);
}

void DriveRecording::Record(long frame, const DriverFrame& what) {
  // The taps of last_ are cleared below, so this compares the input alone: after a frame with
  // throttle 1 and a tap, one with throttle 1 and no tap is dropped, while a frame with a tap is
  // kept even if the pedals did not move.
  if (what.taps.empty() && last_ && *last_ == what) return;
  frames_[frame] = what;
  last_ = what;
  last_->taps.clear();
}

const DriverFrame* DriveRecording::At(long frame) const {
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : &it->second;
}

std::optional<std::uint64_t> DriveRecording::ChecksumAt(long frame) const {
  auto it = checksums_.find(frame);
  if (it == checksums_.end()) return std::nullopt;
  return it->second;
}

// last_ is left out because Parse does not set it; comparing it would set a recording read back
// apart from the one it was written from.
bool DriveRecording::operator==(const DriveRecording& other) const {
  return header == other.header && frames_ == other.frames_ && checksums_ == other.checksums_;
}

namespace {

using platform::io::Bounds;

constexpr Bounds kPedalBounds{0, 1};
constexpr Bounds kSteerBounds{-1, 1};
constexpr long kMaxFrame = 100'000'000;  // over 19 days at 60 frames a second
// Also the highest level number a header may give.
constexpr int kMaxMode = 1000;
constexpr std::size_t kMaxTaps = 16;
constexpr std::size_t kMaxTapLength = 256;

// Exact to the bit, so a replay feeds the physics the very same numbers.
std::string Exact(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}

// The end check refuses trailing text, so "12x" fails although 12 was read, and overflow is
// reported through ec. `out` may have changed even when the result is false.
template <class T>
bool Whole(const std::string& text, T& out, T low, T high) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// An empty line gives no fields and a tab at the very end adds none, but two tabs in a row give an
// empty field between them.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// The problem with one line of frames or checksums; empty when the line is good.
class LineReader {
 public:
  explicit LineReader(std::map<long, DriverFrame>& frames, std::map<long, std::uint64_t>& sums)
      : frames_(frames), sums_(sums) {}

  std::string Read(const std::string& line) {
    const std::vector<std::string> f = Fields(line);
    // Tested before the field count, since a checksum line has only three fields.
    if (!f.empty() && f[0] == "sum") return Checksum(f);
    if (f.size() < 5) return "not a recorded frame";
    long frame = 0;
    if (!Whole(f[0], frame, 0L, kMaxFrame))
      return "frame must be a whole number from 0 to " + std::to_string(kMaxFrame);
    // Strictly rising frames rule out duplicates, which would replace each other in the map.
    // lastFrame_ starts at -1 so that frame 0 passes.
    if (frame <= lastFrame_) return "frame must come after the frame before";
    lastFrame_ = frame;
    DriverFrame what;
    const char* names[] = {"throttle", "brake", "steer"};
    float* values[] = {&what.input.throttle, &what.input.brake, &what.input.steer};
    for (int i = 0; i < 3; ++i) {
      const Bounds bounds = i == 2 ? kSteerBounds : kPedalBounds;
      const auto v = platform::io::ParseFloat(f[static_cast<std::size_t>(i) + 1], bounds);
      if (!v) return std::string(names[i]) + " must be a number " + bounds.Describe();
      *values[i] = *v;
    }
    if (f[4] != "0" && f[4] != "1") return "handbrake must be 0 or 1";
    what.input.handbrake = f[4] == "1";
    what.taps.assign(f.begin() + 5, f.end());
    if (what.taps.size() > kMaxTaps)
      return "a frame taps at most " + std::to_string(kMaxTaps) + " controls";
    for (const auto& tap : what.taps)
      if (tap.empty() || tap.size() > kMaxTapLength)
        return "a tapped control's path must be 1 to " + std::to_string(kMaxTapLength) +
               " characters";
    frames_[frame] = std::move(what);
    return "";
  }

 private:
  std::string Checksum(const std::vector<std::string>& f) {
    long frame = 0;
    std::uint64_t sum = 0;
    if (f.size() != 3 || !Whole(f[1], frame, 0L, kMaxFrame))
      return "a checksum line is sum, a frame and 16 hex digits";
    auto [end, ec] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), sum, 16);
    // Text pads to 16 digits, so 0xab must read 00000000000000ab. Sixteen hex digits fill 64 bits
    // exactly, so a full-length value cannot overflow.
    if (f[2].size() != 16 || ec != std::errc() || end != f[2].data() + f[2].size())
      return "a checksum line is sum, a frame and 16 hex digits";
    if (frame <= lastSum_) return "checksum frame must come after the one before";
    lastSum_ = frame;
    sums_[frame] = sum;
    return "";
  }

  std::map<long, DriverFrame>& frames_;
  std::map<long, std::uint64_t>& sums_;
  long lastFrame_ = -1;
  long lastSum_ = -1;
};

// "key value" lines after the first line, in this order.
std::string ReadHeader(std::istringstream& in, RecordingHeader& out, int& number) {
  std::string line;
  auto next = [&](const char* key) -> std::optional<std::string> {
    // Counted before the read, so on failure `number` is the line at fault, even when the text
    // ended before it.
    ++number;
    const std::string prefix = std::string(key) + " ";
    if (!std::getline(in, line) || line.rfind(prefix, 0) != 0) return std::nullopt;
    return line.substr(prefix.size());
  };
  auto mode = next("mode");
  if (!mode || !Whole(*mode, out.mode, 0, kMaxMode))
    return "mode must be a whole number from 0 to " + std::to_string(kMaxMode);
  auto level = next("level");
  // "level 3" is stored as 2 and Text adds the 1 back; "all" becomes kAllLevels, already -1, and
  // must skip the subtraction.
  if (level && *level == "all") {
    out.level = RecordingHeader::kAllLevels;
  } else if (!level || !Whole(*level, out.level, 1, kMaxMode)) {
    return "level must be all or a whole number from 1 to " + std::to_string(kMaxMode);
  } else {
    --out.level;  // printed from 1
  }
  auto seed = next("seed");
  if (!seed || !Whole(*seed, out.seed, std::uint64_t{0}, UINT64_MAX))
    return "seed must be a whole non-negative number";
  auto version = next("version");
  if (!version || version->empty() || version->size() > 64)
    return "version must name the game's version";
  out.version = *version;
  return "";
}

}  // namespace

std::string DriveRecording::Text() const {
  std::ostringstream out;
  out << kHeader << "\n"
      << "mode " << header.mode << "\n"
      << "level "
      << (header.level == RecordingHeader::kAllLevels ? std::string("all")
                                                      : std::to_string(header.level + 1))
      << "\n"
      << "seed " << header.seed << "\n"
      << "version " << header.version << "\n";
  auto sum = checksums_.begin();
  // `sum` moves on across calls and never back, so no checksum is written twice.
  auto writeSumsUpTo = [&](long frame) {
    for (; sum != checksums_.end() && sum->first <= frame; ++sum) {
      char hex[20];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum->second));
      out << "sum\t" << sum->first << '\t' << hex << '\n';
    }
  };
  for (const auto& [frame, what] : frames_) {
    // Stopping at frame - 1 puts a checksum after the line of its own frame: frames 0 and 200 with
    // sums at 180 and 200 come out as 0, sum 180, 200, sum 200.
    writeSumsUpTo(frame - 1);
    out << frame << '\t' << Exact(what.input.throttle) << '\t' << Exact(what.input.brake) << '\t'
        << Exact(what.input.steer) << '\t' << (what.input.handbrake ? 1 : 0);
    for (const auto& tap : what.taps) out << '\t' << tap;
    out << '\n';
  }
  // Writes the checksums left over from the last kept frame onwards, which no later frame line
  // would bring out.
  writeSumsUpTo(kMaxFrame);
  return out.str();
}

bool DriveRecording::Save(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::trunc | std::ios::binary);
  if (out) out << Text();
  // Pushes buffered text out before the stream is tested; otherwise a full disk might show only
  // when the destructor closes the file, after the result is decided.
  out.flush();
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

std::optional<DriveRecording> DriveRecording::Parse(const std::string& text,
                                                    const std::string& name, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 1;
  if (!std::getline(in, line) || line != kHeader) {
    error = name + " line 1: not a drive recording of this version";
    return std::nullopt;
  }
  DriveRecording recording;
  if (std::string problem = ReadHeader(in, recording.header, number); !problem.empty()) {
    error = name + " line " + std::to_string(number) + ": " + problem;
    return std::nullopt;
  }
  LineReader reader(recording.frames_, recording.checksums_);
  while (std::getline(in, line)) {
    ++number;
    if (std::string problem = reader.Read(line); !problem.empty()) {
      error = name + " line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
  }
  return recording;
}

std::optional<DriveRecording> DriveRecording::Load(const std::filesystem::path& file,
                                                   std::string& error) {
  auto text = platform::io::ReadInputFile(file, error, kMaxFileBytes);
  if (!text) {
    error = file.string() + " " + error;
    return std::nullopt;
  }
  return Parse(*text, file.string(), error);
}
