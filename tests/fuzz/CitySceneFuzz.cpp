// A whole city built from a fuzzed layout, walkable surface and all, under the memory limit that
// scripts/fuzz sets: the build ends, and it says whether the surface was carved.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"
#include "scenes/CityContent.h"
#include "scenes/CityLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::QuietLog log;
  scenes::CityCheck check;
  const scenes::CityLayout city =
      scenes::CityLayoutFromText(fuzz::Text(data, size), "layout.json", &check);
  if (check.refused) return 0;
  platform::Engine engine;
  bool walkable = false;
  engine.Build([&] { walkable = scenes::BuildCity(engine.activeScene(), city); });
  FUZZ_CHECK(walkable == engine.system<platform::NavigationSystem>().hasMesh());
  FUZZ_CHECK(walkable || log.Errors() >= 1);
  return 0;
}
