// The formats documented for modders in docs/levels.md, as JSON Schemas: the shipped files
// follow them, and the schemas refuse what the game refuses.
#include <gtest/gtest.h>

#include <fstream>

#include "SchemaCheck.h"
#include "scenes/CityLayout.h"
#include "scenes/DataDir.h"
#include "scenes/LevelCatalogue.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

const std::filesystem::path kDocs = std::filesystem::path(CITYBUS_DATA_DIR).parent_path() / "docs";

TEST(LevelSchemaTest, ShippedFilesFollowTheirSchemas) {
  const schema::Checker levels(ReadJson(kDocs / "level-file.schema.json"));
  const schema::Checker city(ReadJson(kDocs / "city-file.schema.json"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scenes::DefaultDataDir() / "levels"))
    if (entry.path().extension() == ".json") {
      EXPECT_EQ(levels.Check(ReadJson(entry.path())), std::vector<std::string>{}) << entry.path();
      ++files;
    }
  EXPECT_GE(files, 2);
  EXPECT_EQ(city.Check(ReadJson(scenes::DefaultDataDir() / "city" / "layout.json")),
            std::vector<std::string>{});
}

// Each case is refused by the game and by the schema alike; the good ones pass both.
TEST(LevelSchemaTest, SchemasRefuseWhatTheGameRefuses) {
  const schema::Checker levels(ReadJson(kDocs / "level-file.schema.json"));
  const std::string route =
      R"("route": {"places": [{"at": [5, -50]}, {"at": [5, 0]}, {"at": [5, 50]}]})";
  const std::string start = R"("start": {"position": [0, 0, 0]})";
  struct Case {
    std::string level;  // the one level of the file
    bool good;
  } cases[] = {
      {R"({"objective": "x", )" + start + ", " + route + "}", true},
      {R"({"objective": "x", "time": 90, "tasks": 2, "parking": [1, 0, 2], )" + start + ", " +
           route + "}",
       true},
      {R"({)" + start + ", " + route + "}", false},
      {R"({"objective": "x", "time": 0, )" + start + ", " + route + "}", false},
      {R"({"objective": "x", "tasks": 1.5, )" + start + ", " + route + "}", false},
      {R"({"objective": "x", "start": {"position": [2000, 0, 0]}, )" + route + "}", false},
      {R"({"objective": "x", )" + start +
           R"(, "route": {"places": [{"kind": "bakery", "at": [1, 2]},
         {"at": [5, 0]}, {"at": [5, 50]}]}})",
       false},
      {R"({"objective": "x", )" + start + R"(, "route": {"fuel": 140, "places": [{"at": [5, -50]},
         {"at": [5, 0]}, {"at": [5, 50]}]}})",
       false},
  };
  for (const Case& c : cases) {
    const std::string text = R"({"levels": [)" + c.level + "]}";
    scenes::LevelCatalogue catalogue;
    scenes::ReadModeText(text, "case.json", catalogue);
    EXPECT_EQ(catalogue.modes[0].levels[0].playable(), c.good) << text;
    EXPECT_EQ(levels.Check(nlohmann::json::parse(text)).empty(), c.good) << text;
  }
  // An unknown key only warns in the game; the schema names it too.
  EXPECT_EQ(levels.Check(nlohmann::json::parse(R"({"levels": [], "nmae": "x"})")),
            (std::vector<std::string>{"levels has fewer than 1 items", "nmae is not a known key"}));
}

}  // namespace
