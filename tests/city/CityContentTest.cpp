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

class CityContentTest : public ::testing::Test {
 protected:
  CityContentTest() {
    platform::Log::SetTerminalLevel(platform::LogLevel::Error);
    dir = std::filesystem::temp_directory_path() /
          ("citybus-city-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::create_directories(dir / "city");
  }
  ~CityContentTest() override {
    std::filesystem::remove_all(dir);
    platform::Log::SetTerminalLevel(platform::LogLevel::Info);
  }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir / file) << text;
  }

  platform::CaptureLog log;
  platform::Engine engine;  // the log and the store live on it
  std::filesystem::path dir;
  static inline int counter = 0;
};

TEST_F(CityContentTest, ShippedLevelsAreDrivableRoutesWithEveryKindOfPlace) {
  const scenes::CityLayout city = scenes::LoadCityLayout(scenes::DefaultDataDir());
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(scenes::DefaultDataDir());
  const auto routes = scenes::LoadAllLevelRoutes(scenes::DefaultDataDir());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_EQ(city.name, "Harbour Town");
  ASSERT_EQ(routes.size(), catalogue.modes.size());
  ASSERT_GE(routes.size(), 2u);
  std::vector<PlaceKind> kinds;
  std::vector<std::string> zones;
  bool parking = false;
  for (std::size_t m = 0; m < routes.size(); ++m) {
    ASSERT_GE(routes[m].size(), 5u);
    for (std::size_t l = 0; l < routes[m].size(); ++l) {
      ASSERT_TRUE(routes[m][l]) << "mode " << m << " level " << l;
      const scenes::LevelRoute& route = *routes[m][l];
      EXPECT_TRUE(std::any_of(route.checkpoints.begin(), route.checkpoints.end(),
                              [](const auto& c) { return c.save; }));
      for (const auto& p : route.places) kinds.push_back(p.kind);
      for (const auto& z : route.zones) zones.push_back(z.name);
      parking = parking || catalogue.modes[m].levels[l].hasParking;
    }
  }
  for (PlaceKind kind : {PlaceKind::FuelStation, PlaceKind::FuelParking, PlaceKind::WashPoint})
    EXPECT_NE(std::count(kinds.begin(), kinds.end(), kind), 0);
  for (const char* zone : {"MudPoint", "MudOn", "SoapPoint"})
    EXPECT_NE(std::count(zones.begin(), zones.end(), zone), 0) << zone;
  EXPECT_TRUE(parking);
}

TEST_F(CityContentTest, BadRouteIsRefusedNamingFileAndField) {
  struct Case {
    std::string route;
    std::string field;
  };
  const std::string stop = R"({"at": [5, 0]})";
  const std::string three = stop + "," + stop + "," + stop;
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
      {R"({"fuel": 140, "places": [)" + three + "]}", "levels[0].route.fuel must be from 0 to 100"},
      {R"({"places": [)" + three + R"(], "zones": [{"name": "Lava", "at": [0, 0]}]})",
       "levels[0].route.zones[0].name must be MudPoint, MudOn or SoapPoint"},
  };
  for (const Case& c : cases) {
    log.Clear();
    Write("levels/m.json", R"({"levels": [{"objective": "O", "start": {"position": [0, 0, 0]},
                               "route": )" +
                               c.route + "}]}");
    EXPECT_FALSE(scenes::LoadLevelRoute(dir, "m", 0)) << c.route;
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1) << c.route;
    EXPECT_TRUE(log.Contains("Level file m.json route refused: " + c.field)) << c.field;
  }
}

TEST_F(CityContentTest, BadCityFileFallsBackToTheBuiltInTownWithOneError) {
  struct Case {
    std::string text;
    std::string problem;
  };
  const Case cases[] = {
      {"{ not json", "(file) is not valid JSON"},
      {R"({"roadWidth": -4})", "roadWidth must be above 0"},
      {R"({"avenues": [0, 900]})", "avenues must lie inside extent"},
      {R"({"obstacles": [{"size": [1, 1, 1]}]})", "obstacles[0].position is missing"},
  };
  for (const Case& c : cases) {
    log.Clear();
    Write("city/layout.json", c.text);
    const scenes::CityLayout city = scenes::LoadCityLayout(dir);
    EXPECT_EQ(city.name, scenes::CityLayout{}.name);
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1) << c.text;
    EXPECT_TRUE(log.Contains("City file layout.json refused: " + c.problem)) << c.problem;
  }
}

// The catalogue leaves a bad file out; the route of a later file is still the one its level
// gets, found by the mode's name rather than its place in the folder.
TEST_F(CityContentTest, RouteBelongsToTheModeTheCatalogueKept) {
  Write("levels/a.json", R"({"levels": [{"start": {"position": [0, 0, 0]}}]})");
  Write("levels/b.json", R"({"name": "Bay", "levels": [{"objective": "O",
      "start": {"position": [0, 0, 0]}, "route": {"fuel": 30, "traffic": 2, "places": [
        {"at": [5, -100], "passengers": 4}, {"kind": "washPoint", "at": [5, -40], "charge": 90},
        {"at": [5, 20]}, {"at": [5, 90], "heading": 0}]}}]})");
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(dir);
  ASSERT_EQ(catalogue.modes.size(), 1u);
  const auto route = scenes::LoadLevelRoute(dir, catalogue.modes[0].name, 0);
  ASSERT_TRUE(route);
  EXPECT_FLOAT_EQ(route->fuel, 30);
  EXPECT_EQ(route->traffic, 2);
  ASSERT_EQ(route->places.size(), 4u);
  EXPECT_EQ(route->places[0].passengers, 4);
  EXPECT_EQ(route->places[0].position, (platform::Vec3{5, 0, -100}));
  EXPECT_EQ(route->places[1].kind, PlaceKind::WashPoint);
  EXPECT_EQ(route->places[1].charge, 90);
}

}  // namespace
