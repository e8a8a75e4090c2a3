// The city file's reader: a refused file gives exactly one error line; a file that loads saves
// back to a file that loads to the same city.
#include "FuzzSupport.h"
#include "LevelWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::QuietLog log;
  scenes::CityCheck check;
  const scenes::CityLayout city =
      scenes::CityLayoutFromText(fuzz::Text(data, size), "layout.json", &check);
  FUZZ_CHECK(log.Errors() == (check.refused ? 1 : 0));
  if (check.refused) return 0;
  FUZZ_CHECK(city.extent <= 1000 && city.extent > 0);

  fuzz::QuietLog again;
  scenes::CityCheck recheck;
  const scenes::CityLayout back =
      scenes::CityLayoutFromText(fuzz::CityText(city), "layout.json", &recheck);
  FUZZ_CHECK(!recheck.refused && recheck.problems.empty() && again.Errors() == 0);
  FUZZ_CHECK(back == city);
  return 0;
}
