// Reading the level files: the shipped catalogue, file order, defaults, one clear refusal per bad
// file naming file and field, and the built-in level when nothing is usable.
#include "scenes/LevelCatalogue.h"

#include "PlayFixture.h"

namespace {

const char* kGoodMode = R"({"name": "City", "skybox": "day", "levels": [
  {"objective": "First", "start": {"position": [1, 2, 3], "heading": 90}, "time": 120, "tasks": 2},
  {"objective": "Second", "start": {"position": [0, 0, 0]}}]})";

class LevelCatalogueTest : public PlayFixture {
 protected:
  LevelFolder folder;
};

TEST_F(LevelCatalogueTest, ShippedLevelsHoldTwoModesOfThreeLevelsAndLoadCleanly) {
  scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(scenes::DefaultDataDir());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  ASSERT_GE(catalogue.modes.size(), 2u);
  for (const auto& mode : catalogue.modes) {
    EXPECT_GE(mode.levels.size(), 3u) << mode.name;
    for (const auto& level : mode.levels) {
      EXPECT_FALSE(level.objective.empty());
      EXPECT_GT(level.levelTime, 0);
    }
  }
}

TEST_F(LevelCatalogueTest, ReadsFilesInNameOrderWithDefaults) {
  folder.Write("b_second.json",
               R"({"levels": [{"objective": "B", "start": {"position": [0,0,0]}}]})");
  folder.Write("a_first.json", kGoodMode);
  folder.Write("notes.txt", "not a level");
  scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
  ASSERT_EQ(catalogue.modes.size(), 2u);
  const auto& city = catalogue.modes[0];
  EXPECT_EQ(city.name, "City");
  EXPECT_EQ(city.skybox, "day");
  ASSERT_EQ(city.levels.size(), 2u);
  EXPECT_EQ(city.levels[0].objective, "First");
  EXPECT_EQ(city.levels[0].startPosition, (platform::Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(city.levels[0].startHeading, 90);
  EXPECT_FLOAT_EQ(city.levels[0].levelTime, 120);
  EXPECT_EQ(city.levels[0].taskCount, 2);
  EXPECT_FLOAT_EQ(city.levels[1].levelTime, 400);
  EXPECT_EQ(city.levels[1].taskCount, 0);
  EXPECT_EQ(catalogue.modes[1].name, "b_second");  // named after its file when it names none
}

TEST_F(LevelCatalogueTest, BadFileIsLeftOutWithOneErrorNamingFileAndField) {
  struct Bad {
    const char* text;
    const char* field;
  };
  const Bad cases[] = {
      {"{ not json", "(file)"},
      {"[]", "(top level)"},
      {R"({"name": 3, "levels": []})", "name"},
      {R"({"levels": []})", "levels"},
      {R"({"levels": [{"start": {"position": [0,0,0]}}]})", "levels[0].objective"},
      {R"({"levels": [{"objective": "x"}]})", "levels[0].start"},
      {R"({"levels": [{"objective": "x", "start": {"position": [0, 0]}}]})",
       "levels[0].start.position"},
      {R"({"levels": [{"objective": "x", "start": {"position": [0,0,0], "heading": "north"}}]})",
       "levels[0].start.heading"},
      {R"({"levels": [{"objective": "x", "start": {"position": [0,0,0]}, "time": -5}]})",
       "levels[0].time"},
      {R"({"levels": [{"objective": "x", "start": {"position": [0,0,0]}, "tasks": 1.5}]})",
       "levels[0].tasks"},
  };
  folder.Write("a_good.json", kGoodMode);
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.field);
    folder.Write("z_bad.json", c.text);
    log.Clear();
    scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
    ASSERT_EQ(catalogue.modes.size(), 1u);
    EXPECT_EQ(catalogue.modes[0].name, "City");
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    const std::string line = log.Lines().back().text;
    EXPECT_NE(line.find("z_bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(std::string(" ") + c.field + " "), std::string::npos) << line;
  }
}

TEST_F(LevelCatalogueTest, NoUsableFileGivesTheBuiltInLevel) {
  for (bool withBadFile : {false, true}) {
    if (withBadFile) folder.Write("bad.json", "{}");
    log.Clear();
    scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
    ASSERT_EQ(catalogue.modes.size(), 1u);
    ASSERT_EQ(catalogue.modes[0].levels.size(), 1u);
    EXPECT_FALSE(catalogue.modes[0].levels[0].objective.empty());
    EXPECT_TRUE(log.Contains("playing the built-in level"));
  }
}

TEST_F(LevelCatalogueTest, BuildsHiddenRootsAndStartPointsForTheLevelController) {
  folder.Write("a.json", kGoodMode);
  std::vector<Modes> modes;
  engine.Build([&] {
    modes = scenes::BuildCatalogueObjects(engine.activeScene(),
                                          scenes::LoadLevelCatalogue(folder.path()), nullptr);
  });
  ASSERT_EQ(modes.size(), 1u);
  ASSERT_TRUE(modes[0]._modeObj);
  EXPECT_FALSE(modes[0]._modeObj->activeSelf());
  EXPECT_EQ(modes[0].SkyboxMat, "day");
  ASSERT_EQ(modes[0]._gamelevels.size(), 2u);
  const GameLevels& first = modes[0]._gamelevels[0];
  EXPECT_FALSE(first._levels->activeSelf());
  EXPECT_EQ(first.LevelObjective, "First");
  EXPECT_FLOAT_EQ(first.LevelTime, 120);
  EXPECT_EQ(first.taskCount, 2);
  EXPECT_EQ(first.PlayerPosition->transform().position(), (platform::Vec3{1, 2, 3}));
  EXPECT_NEAR(first.PlayerPosition->transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
