// A drive recording: a refused one names its line; one that loads saves back to text that loads
// to the same recording, every value within its range.
#include "FuzzSupport.h"
#include "city/DriveRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string error;
  const auto recording = DriveRecording::Parse(fuzz::Text(data, size), "drive.txt", error);
  if (!recording) {
    FUZZ_CHECK(error.rfind("drive.txt line ", 0) == 0 && error.find('\n') == std::string::npos);
    return 0;
  }
  const auto back = DriveRecording::Parse(recording->Text(), "drive.txt", error);
  FUZZ_CHECK(back && *back == *recording);
  for (long frame = 0; frame < 64; ++frame)
    if (const DriverFrame* f = recording->At(frame))
      FUZZ_CHECK(f->input.throttle >= 0 && f->input.throttle <= 1 && f->input.brake >= 0 &&
                 f->input.brake <= 1 && f->input.steer >= -1 && f->input.steer <= 1);
  return 0;
}
