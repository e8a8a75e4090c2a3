// The shipped city and routes, and how bad city and route files are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/CityLayout.h"
#include "scenes/LevelCatalogue.h"
#include "scenes/LevelRoute.h"

namespace {

using scenes::PlaceKind;

// Loads city and level files, both the shipped ones and small ones written for a single case, and
// checks what the loaders return and what they log. The fixture gives each test its own temporary
// data directory with the two folders the files go in, and captures the log. The tables of bad
// files write their JSON, load the directory, then compare the result with the number and wording
// of the messages. They overwrite one file again and again, so the log is cleared before each load
// to keep the counts per case.
class CityContentTest : public ::testing::Test {
 protected:
  CityContentTest() {
    platform::Log::SetTerminalLevel(platform::LogLevel::Error);
    // The process id keeps test processes running side by side apart, and the counter separates
    // the tests within one process.
    dir = std::filesystem::temp_directory_path() /
          ("citybus-city-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::create_directories(dir / "city");
  }
  ~CityContentTest() override {
    std::filesystem::remove_all(dir);
    // The terminal level outlives the fixture, so it is put back for whatever tests run next in
    // this process.
    platform::Log::SetTerminalLevel(platform::LogLevel::Info);
  }
  void Write(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // loader reads it. Opening it also empties the file, so nothing of an earlier case remains.
    std::ofstream(dir / file) << text;
  }

  platform::CaptureLog log;
  platform::Engine engine;  // the log and the store live on it
  std::filesystem::path dir;
  // Static because each test gets a new fixture object; an ordinary member would start at 0 every
  // time and give the same directory name.
  static inline int counter = 0;
};

TEST_F(CityContentTest, ShippedLevelsAreDrivableRoutesWithEveryKindOfPlace) {
  const scenes::CityLayout city = scenes::LoadCityLayout(scenes::DefaultDataDir());
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(scenes::DefaultDataDir());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  // Warnings must be absent too: a mistyped key only warns, so checking errors alone would let one
  // through in the shipped files.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
  EXPECT_TRUE(catalogue.problems.empty());
  EXPECT_EQ(city.name, "Harbour Town");
  ASSERT_GE(catalogue.modes.size(), 2u);
  // Gathered over all modes and levels, since the places and zones need only appear somewhere in
  // the shipped set, not in each level.
  std::vector<PlaceKind> kinds;
  std::vector<std::string> zones;
  bool parking = false;
  for (std::size_t m = 0; m < catalogue.modes.size(); ++m) {
    ASSERT_GE(catalogue.modes[m].levels.size(), 5u);
    for (std::size_t l = 0; l < catalogue.modes[m].levels.size(); ++l) {
      const scenes::LevelEntry& level = catalogue.modes[m].levels[l];
      // An assertion rather than an expectation, because the route is dereferenced on the next
      // line.
      ASSERT_TRUE(level.playable() && level.route) << "mode " << m << " level " << l;
      const scenes::LevelRoute& route = *level.route;
      EXPECT_TRUE(std::any_of(route.checkpoints.begin(), route.checkpoints.end(),
                              [](const auto& c) { return c.save; }));
      for (const auto& p : route.places) kinds.push_back(p.kind);
      for (const auto& z : route.zones) zones.push_back(z.name);
      parking = parking || level.hasParking;
    }
  }
  for (PlaceKind kind : {PlaceKind::FuelStation, PlaceKind::FuelParking, PlaceKind::WashPoint})
    EXPECT_NE(std::count(kinds.begin(), kinds.end(), kind), 0);
  for (const char* zone : {"MudPoint", "MudOn", "SoapPoint"})
    EXPECT_NE(std::count(zones.begin(), zones.end(), zone), 0) << zone;
  EXPECT_TRUE(parking);
}

// A bad route refuses its level with one error (an unknown place kind once kept the level
// without a route, and autoplay timed out on it).
TEST_F(CityContentTest, BadRouteRefusesTheLevelNamingFileAndField) {
  struct Case {
    std::string route;
    std::string field;
  };
  const std::string stop = R"({"at": [5, 0]})";
  // Three stops are the fewest a route may hold, so adding these to a case leaves the one bad
  // value as the only reason for refusal.
  const std::string three = stop + "," + stop + "," + stop;
  // Each case pairs a route with the start of the message it must cause. The index in the message
  // follows the position of the bad place: put before the three good stops it is places[0], put
  // after them it is places[3]. A fuelStation is a known kind, yet is refused at places[0], as a
  // route has to begin with a stop.
  const Case cases[] = {
      {R"({})", "levels[0].route.places is missing"},
      {R"({"places": [)" + stop + "," + stop + "]}",
       "levels[0].route.places must hold 3 to 6 stops"},
      {R"({"places": [{"kind": "fuelStation", "at": [1, 2]}, )" + three + "]}",
       "levels[0].route.places[0].kind must be stop"},
      {R"({"places": [)" + three + R"(, {"kind": "bakery", "at": [1, 2]}]})",
       "levels[0].route.places[3].kind must be stop, fuelStation, fuelParking or washPoint"},
      {R"({"places": [{"at": [1]}, )" + three + "]}",
       "levels[0].route.places[0].at must be an array of two or three numbers"},
      {R"({"places": [{"at": [1, 2], "passengers": 40}, )" + three + "]}",
       "levels[0].route.places[0].passengers must be a whole number from 0 to 12"},
      {R"({"fuel": 140, "places": [)" + three + "]}",
       "levels[0].route.fuel must be a number from 0 to 100"},
      {R"({"places": [)" + three + R"(], "zones": [{"name": "Lava", "at": [0, 0]}]})",
       "levels[0].route.zones[0].name must be MudPoint, MudOn or SoapPoint"},
      // Finite as doubles, infinite as floats: a stop at infinity once played on.
      {R"({"places": [{"at": [1e308, 0]}, )" + three + "]}",
       "levels[0].route.places[0].at[0] must be a number from -1000 to 1000"},
      {R"({"places": [{"at": [1e39, -150]}, )" + three + "]}",
       "levels[0].route.places[0].at[0] must be a number from -1000 to 1000"},
      {R"({"places": [)" + three + R"(, {"at": [0, 0], "washTime": 1e39}]})",
       "levels[0].route.places[3].washTime must be a number from 0.1 to 600"},
      {R"({"places": [)" + three + R"(], "traffic": 1e10})",
       "levels[0].route.traffic must be a whole number from 0 to 64"},
  };
  for (const Case& c : cases) {
    log.Clear();
    const std::string level = R"({"objective": "O", "start": {"position": [0, 0, 0]}, "route": )";
    // Writes two levels that differ only in their route: the case's bad one at index 0 and a good
    // one at index 1. The level text stops right after the "route" key, so each route is appended
    // as its value and the brace after it closes the level.
    Write("levels/m.json", R"({"levels": [)" + level + c.route + "}, " + level + R"({"places": [)" +
                               three + "]}}]}");
    const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(dir);
    ASSERT_EQ(catalogue.modes.size(), 1u);
    EXPECT_FALSE(catalogue.modes[0].levels[0].playable()) << c.route;
    // The refusal stays with the bad level; its neighbour in the same file can still be played.
    EXPECT_TRUE(catalogue.modes[0].levels[1].playable()) << c.route;
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1) << c.route;
    EXPECT_TRUE(log.Contains("Level file m.json refused: " + c.field)) << c.field;
    // Counts the file as refused even though one of its two levels is playable.
    EXPECT_EQ(catalogue.refusedFiles, 1);
  }
}

TEST_F(CityContentTest, BadCityFileFallsBackToTheBuiltInTownWithOneError) {
  struct Case {
    std::string text;
    std::string problem;
  };
  // The texts break at different stages: JSON that cannot be parsed, single values out of range,
  // and values that are allowed alone but too much together. For example, 1000 lies within the
  // range of 50 to 1000 for extent, yet is refused for the walkable surface it would need. Some
  // problems give only the beginning of the message, leaving out the computed figures.
  const Case cases[] = {
      {"{ not json", "(file) is not valid JSON at line 1, column 4"},
      {R"({"roadWidth": -4})", "roadWidth must be a number from 4 to 40"},
      {R"({"avenues": [0, 900]})", "avenues must lie inside extent"},
      {R"({"obstacles": [{"size": [1, 1, 1]}]})", "obstacles[0].position is missing"},
      {R"({"obstacles": [{"position": [1e39, 0, 0]}]})",
       "obstacles[0].position[0] must be a number from -1000 to 1000"},
      // Each of these once crashed Recast, overflowed the building count or exhausted memory.
      {R"({"extent": 1e39})", "extent must be a number from 50 to 1000"},
      {R"({"extent": 2.6e21})", "extent must be a number from 50 to 1000"},
      {R"({"extent": 1e9})", "extent must be a number from 50 to 1000"},
      {R"({"extent": 2666})", "extent must be a number from 50 to 1000"},
      {R"({"extent": 1000})", "extent gives a walkable surface of about"},
      {R"({"extent": 800, "buildingLength": 4, "buildingGap": 0,
           "avenues": [-600, -400, -200, 0, 200, 400, 600]})",
       "extent gives a city of more than 5000 buildings"},
      {R"({"buildingHeights": [14, 1e39]})", "buildingHeights[1] must be a number from 1 to 300"},
      // Found by fuzzing: past a double's range the JSON library threw and the game ended.
      {R"({"extent": 26e400})", "(file) is not valid JSON: number overflow parsing '26e400'"},
  };
  for (const Case& c : cases) {
    log.Clear();
    Write("city/layout.json", c.text);
    scenes::CityCheck check;
    const scenes::CityLayout city = scenes::LoadCityLayout(dir, &check);
    // The name of a default constructed layout shows that the built-in town came back, not a
    // partly read file.
    EXPECT_EQ(city.name, scenes::CityLayout{}.name);
    EXPECT_TRUE(check.refused);
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1) << c.text;
    EXPECT_TRUE(log.Contains("City file layout.json refused: " + c.problem)) << c.problem;
  }
}

TEST_F(CityContentTest, UnknownCityKeyWarnsWithTheNearestKnownOne) {
  // The key lacks one letter of "extent". The name is there to show that the rest of the file is
  // still used: a refused file would give the built-in town's name instead of Bay.
  Write("city/layout.json", R"({"name": "Bay", "extnt": 200})");
  scenes::CityCheck check;
  EXPECT_EQ(scenes::LoadCityLayout(dir, &check).name, "Bay");
  EXPECT_FALSE(check.refused);
  ASSERT_EQ(check.problems.size(), 1u);
  EXPECT_EQ(check.problems[0],
            "City file layout.json: unknown key extnt (the nearest known key is extent)");
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

// A refused file keeps its mode's number, so the next file's levels stay where they were and
// carry their own routes.
TEST_F(CityContentTest, RefusedFileKeepsTheNextModeItsNumberAndRoutes) {
  // This level has neither an objective nor a route, so it is refused, but it still takes up mode
  // 0.
  Write("levels/a.json", R"({"levels": [{"start": {"position": [0, 0, 0]}}]})");
  Write("levels/b.json", R"({"name": "Bay", "levels": [{"objective": "O",
      "start": {"position": [0, 0, 0]}, "route": {"fuel": 30, "traffic": 2, "places": [
        {"at": [5, -100], "passengers": 4}, {"kind": "washPoint", "at": [5, -40], "charge": 90},
        {"at": [5, 20]}, {"at": [5, 90], "heading": 0}]}}]})");
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(dir);
  // Both files count, so Bay is mode 1. Were the refused file dropped, Bay would move to index 0
  // and answer to the wrong mode number.
  ASSERT_EQ(catalogue.modes.size(), 2u);
  EXPECT_FALSE(catalogue.modes[0].levels[0].playable());
  ASSERT_TRUE(catalogue.modes[1].levels[0].route);
  const scenes::LevelRoute& route = *catalogue.modes[1].levels[0].route;
  EXPECT_FLOAT_EQ(route.fuel, 30);
  EXPECT_EQ(route.traffic, 2);
  ASSERT_EQ(route.places.size(), 4u);
  EXPECT_EQ(route.places[0].passengers, 4);
  // The two numbers of "at" are x and z, with the height set to 0, so [5, -100] becomes (5, 0,
  // -100). The extra parentheses keep the macro from splitting its arguments at the commas inside
  // the braces.
  EXPECT_EQ(route.places[0].position, (platform::Vec3{5, 0, -100}));
  EXPECT_EQ(route.places[1].kind, PlaceKind::WashPoint);
  EXPECT_EQ(route.places[1].charge, 90);
}

}  // namespace
