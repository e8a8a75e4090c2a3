// A level file: every refused level gives exactly one error line; a file that loads saves back
// to a file that loads to the same mode, with no line at all.
#include <algorithm>

#include "FuzzSupport.h"
#include "LevelWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::QuietLog log;
  scenes::LevelCatalogue catalogue;
  scenes::ReadModeText(fuzz::Text(data, size), "fuzz.json", catalogue);
  FUZZ_CHECK(catalogue.modes.size() == 1);
  const scenes::ModeEntry& mode = catalogue.modes[0];
  FUZZ_CHECK(!mode.levels.empty());
  const auto refused = std::count_if(mode.levels.begin(), mode.levels.end(),
                                     [](const scenes::LevelEntry& l) { return !l.playable(); });
  FUZZ_CHECK(log.Errors() == refused);
  FUZZ_CHECK(catalogue.refusedFiles == (refused > 0 ? 1 : 0));
  if (refused > 0) return 0;

  fuzz::QuietLog again;
  scenes::LevelCatalogue reread;
  scenes::ReadModeText(fuzz::ModeText(mode), "fuzz.json", reread);
  FUZZ_CHECK(again.Errors() == 0 && reread.problems.empty());
  FUZZ_CHECK(reread.modes.size() == 1);
  scenes::ModeEntry back = reread.modes[0];
  back.file = mode.file;
  FUZZ_CHECK(back == mode);
  return 0;
}
