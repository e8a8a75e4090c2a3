// Reading the level files: the shipped catalogue, file order, defaults, one rule for what is
// wrong (the level is refused with one error naming file and field, every other level keeps its
// mode and number), warnings for unknown keys, and the built-in level when nothing is usable.
#include "scenes/LevelCatalogue.h"

#include <algorithm>

#include "PlayFixture.h"

namespace {

// Shared "route" member, written without a trailing comma, so it goes last in a level object. Its
// places give only "at", and levels that use it load as playable, so "kind" may be left out. It
// has to stay above kGoodMode, which is built from it when the constants of this file are
// initialised in order.
const std::string kRoute =
    R"("route": {"places": [{"at": [5, -50]}, {"at": [5, 0]}, {"at": [5, 50]}]})";

// The first level sets heading, time and tasks and the second leaves them out, so one file covers
// both the reading of values and the defaults.
const std::string kGoodMode = R"({"name": "City", "skybox": "day", "levels": [
  {"objective": "First", "start": {"position": [1, 2, 3], "heading": 90}, "time": 120, "tasks": 2,
   )" + kRoute + R"(},
  {"objective": "Second", "start": {"position": [0, 0, 0]}, )" +
                              kRoute + "}]}";

// Smallest playable level, to be joined with commas inside a "levels" array. The objective is
// pasted in unescaped, so a quote or backslash in it would break the JSON.
std::string Level(const std::string& objective) {
  return R"({"objective": ")" + objective + R"(", "start": {"position": [0, 0, 0]}, )" + kRoute +
         "}";
}

class LevelCatalogueTest : public PlayFixture {
 protected:
  // Files written here stay for the rest of the test, so loops replace a file by writing the same
  // name again.
  LevelFolder folder;
};

TEST_F(LevelCatalogueTest, ShippedLevelsHoldTwoModesOfThreeLevelsAndLoadCleanly) {
  scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(scenes::DefaultDataDir());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  // Modes and levels are checked as lower bounds, so shipping more of either keeps this test
  // passing.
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
  // Written in reverse of name order, so that reading in the order of writing would fail the
  // checks below.
  folder.Write("b_second.json", R"({"levels": [)" + Level("B") + "]}");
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
  // The second level gives no "time" or "tasks", so 400 and 0 are the defaults.
  EXPECT_FLOAT_EQ(city.levels[1].levelTime, 400);
  EXPECT_EQ(city.levels[1].taskCount, 0);
  EXPECT_EQ(catalogue.modes[1].name, "b_second");  // named after its file when it names none
}

// Each case is the middle one of three files: the files around it keep modes 0 and 2, and the
// bad file's mode 1 is refused with one error.
TEST_F(LevelCatalogueTest, BadFileIsRefusedWithOneErrorAndTheOthersKeepTheirModes) {
  // The whole content of the bad file, and the field path its error must name: "(file)" when the
  // text does not parse, "(top level)" when it parses but is not an object.
  struct Bad {
    std::string text;
    std::string field;
  };
  // A valid start and route for the cases that break something else. It ends without a comma, so
  // the broken field is put in front of it.
  const std::string at = R"("start": {"position": [0,0,0]}, )" + kRoute;
  // Each text has a single fault, since the loop expects exactly one error that names exactly that
  // field. The numbers near the end fit a double (up to about 1.8e308) but not a float (about
  // 3.4e38).
  const Bad cases[] = {
      {"{ not json", "(file)"},
      {"[]", "(top level)"},
      {R"({"name": 3, "levels": []})", "name"},
      {R"({"levels": []})", "levels"},
      {R"({"levels": [{)" + at + "}]}", "levels[0].objective"},
      {R"({"levels": [{"objective": "x", )" + kRoute + "}]}", "levels[0].start"},
      {R"({"levels": [{"objective": "x", "start": {"position": [0, 0]}, )" + kRoute + "}]}",
       "levels[0].start.position"},
      {R"({"levels": [{"objective": "x", "start": {"position": [0,0,0], "heading": "north"}, )" +
           kRoute + "}]}",
       "levels[0].start.heading"},
      {R"({"levels": [{"objective": "x", "time": -5, )" + at + "}]}", "levels[0].time"},
      {R"({"levels": [{"objective": "x", "time": "300", )" + at + "}]}", "levels[0].time"},
      {R"({"levels": [{"objective": "x", "tasks": 1.5, )" + at + "}]}", "levels[0].tasks"},
      {R"({"levels": [{"objective": "x", "start": {"position": [0,0,0]}}]})", "levels[0].route"},
      // Finite as a double, infinite as a float.
      {R"({"levels": [{"objective": "x", "start": {"position": [1e39, 0, 0]}, )" + kRoute + "}]}",
       "levels[0].start.position[0]"},
      {R"({"levels": [{"objective": "x", "parking": [0, 1e308, 0], )" + at + "}]}",
       "levels[0].parking[1]"},
      {R"({"levels": [{"objective": "x", "time": 1e39, )" + at + "}]}", "levels[0].time"},
  };
  folder.Write("a_good.json", kGoodMode);
  folder.Write("c_after.json", R"({"name": "After", "levels": [)" + Level("C") + "]}");
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.field);
    folder.Write("b_bad.json", c.text);
    // Drops the lines of the previous case, otherwise the count of one error would fail from the
    // second case on.
    log.Clear();
    scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
    ASSERT_EQ(catalogue.modes.size(), 3u);
    EXPECT_EQ(catalogue.modes[0].name, "City");
    EXPECT_EQ(catalogue.modes[2].name, "After");
    EXPECT_TRUE(catalogue.modes[2].levels[0].playable());
    EXPECT_EQ(catalogue.refusedFiles, 1);
    // A refused file still fills its mode with one unplayable level, which is what keeps "After"
    // at mode 2.
    ASSERT_EQ(catalogue.modes[1].levels.size(), 1u);
    EXPECT_FALSE(catalogue.modes[1].levels[0].playable());
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    // Takes the last line of the log, so the refusal must also be the last thing the load reports.
    const std::string line = log.Lines().back().text;
    EXPECT_EQ(line, catalogue.modes[1].levels[0].refusal);
    EXPECT_NE(line.find("b_bad.json"), std::string::npos) << line;
    // The spaces on both sides make the match exact: " levels[0].start " is not found in a message
    // about levels[0].start.position.
    EXPECT_NE(line.find(" " + c.field + " "), std::string::npos) << line;
    EXPECT_NE(line.find("mode 1"), std::string::npos) << line;
  }
}

TEST_F(LevelCatalogueTest, BadLevelIsRefusedAloneAndTheNextKeepsItsNumber) {
  // Only the middle level is bad, through an unknown place kind, so a playable level stands on
  // each side of it.
  folder.Write("a.json", R"({"levels": [)" + Level("One") +
                             R"(, {"objective": "Two", "start": {"position": [0, 0, 0]}, "route": {
      "places": [{"kind": "bakery", "at": [1, 2]}]}}, )" +
                             Level("Three") + "]}");
  scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
  ASSERT_EQ(catalogue.modes[0].levels.size(), 3u);
  EXPECT_TRUE(catalogue.modes[0].levels[0].playable());
  EXPECT_FALSE(catalogue.modes[0].levels[1].playable());
  EXPECT_EQ(catalogue.modes[0].levels[2].objective, "Three");
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Level file a.json refused: levels[1].route.places[0].kind must be"));
  // The message counts modes from 0 but levels from 1: levels[1] of the first file is "mode 0
  // level 2".
  EXPECT_TRUE(log.Contains("mode 0 level 2 is not played"));
}

TEST_F(LevelCatalogueTest, SyntaxErrorNamesLineAndColumn) {
  folder.Write("a.json", "{\n  \"levels\": [\n    {\"objective\": \"x\",, }\n  ]\n}\n");
  scenes::LoadLevelCatalogue(folder.path());
  EXPECT_TRUE(
      log.Contains("Level file a.json refused: (file) is not valid JSON at line 3, column 23"))
      << log.Lines().front().text;
}

// Found by fuzzing the city reader: a number past a double's range threw past the reader and
// ended the game.
TEST_F(LevelCatalogueTest, NumberPastADoublesRangeIsOneErrorNotACrash) {
  // The level also lacks start and route, but the number already fails the parse, so the error is
  // about the whole file and not about a field.
  folder.Write("a.json", R"({"levels": [{"objective": "x", "time": 1e400}]})");
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
  EXPECT_EQ(catalogue.refusedFiles, 1);
  EXPECT_TRUE(log.Contains("Level file a.json refused: (file) is not valid JSON: number overflow"));
}

TEST_F(LevelCatalogueTest, UnknownKeyWarnsWithPathAndNearestKnownKey) {
  // One misspelt key at each of three depths: the level, its start and a place of its route.
  folder.Write("a.json", R"({"name": "City", "levels": [{"objective": "x", "tiem": 300,
      "start": {"position": [0, 0, 0], "heding": 5}, "route": {"places": [
        {"at": [5, -50], "pasengers": 2}, {"at": [5, 0]}, {"at": [5, 50]}]}}]})");
  scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
  EXPECT_TRUE(catalogue.modes[0].levels[0].playable());
  EXPECT_EQ(catalogue.refusedFiles, 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  // Kept in sorted order (route, start, tiem), because the problems are sorted before the
  // comparison and need not be found in that order.
  const std::vector<std::string> expected = {
      "Level file a.json: unknown key levels[0].route.places[0].pasengers (the nearest known key "
      "is passengers)",
      "Level file a.json: unknown key levels[0].start.heding (the nearest known key is heading)",
      "Level file a.json: unknown key levels[0].tiem (the nearest known key is time)",
  };
  auto problems = catalogue.problems;
  std::sort(problems.begin(), problems.end());
  EXPECT_EQ(problems, expected);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 3);
}

// A 200 MB level file once took 26 s, parsed again for every level.
TEST_F(LevelCatalogueTest, OversizedFileIsRefusedUnreadAndEachFileIsReadOncePerChange) {
  folder.Write("a.json", kGoodMode);
  // 5 << 20 is 5,242,880 spaces, past the 4 MB limit. The "{}" behind them would be refused for
  // its missing levels, so the message about size shows that the size was checked first.
  folder.Write("b.json", std::string(5 << 20, ' ') + "{}");
  const scenes::LevelCatalogue& first = scenes::SharedLevelCatalogue(folder.path());
  const scenes::LevelCatalogue& again = scenes::SharedLevelCatalogue(folder.path());
  // The same address means the second call returned the stored catalogue, and the single error
  // below means it did not report b.json again.
  EXPECT_EQ(&first, &again);
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Level file b.json refused: (file) is larger than 4 MB"));
  // Changing a file must make the next call read the folder again: b.json is now valid, so no
  // refused file is left.
  folder.Write("b.json", R"({"levels": [)" + Level("B") + "]}");
  EXPECT_EQ(scenes::SharedLevelCatalogue(folder.path()).refusedFiles, 0);
}

TEST_F(LevelCatalogueTest, NoUsableFileGivesTheBuiltInLevel) {
  // First an empty folder, then one whose only file is refused for having no levels.
  for (bool withBadFile : {false, true}) {
    if (withBadFile) folder.Write("bad.json", "{}");
    log.Clear();
    scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(folder.path());
    // Still one mode with the bad file present, so no refused mode stands beside the built-in one,
    // though refusedFiles below still counts the file.
    ASSERT_EQ(catalogue.modes.size(), 1u);
    ASSERT_EQ(catalogue.modes[0].levels.size(), 1u);
    EXPECT_FALSE(catalogue.modes[0].levels[0].objective.empty());
    EXPECT_TRUE(log.Contains("playing the built-in level"));
    EXPECT_EQ(catalogue.refusedFiles, withBadFile ? 1 : 0);
  }
}

TEST_F(LevelCatalogueTest, BuildsHiddenRootsAndStartPointsForTheLevelController) {
  folder.Write("a.json", kGoodMode);
  std::vector<Modes> modes;
  engine.Build([&] {
    // The loaded catalogue is a temporary that is gone after this statement, so the modes checked
    // below must not refer back into it.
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
  // The file's heading comes back as the rotation about y. It is compared with a tolerance, while
  // the position must match exactly.
  EXPECT_NEAR(first.PlayerPosition->transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
