// The remote-configuration stand-in: a fetch completes in the next frame from a local JSON file;
// a missing or malformed file gives default values and one error line.
#include "platform/remoteconfig/RemoteConfigClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace platform::remoteconfig;

namespace {

class RemoteConfigClientTest : public ::testing::Test {
 protected:
  Engine engine;
  RemoteConfigClient& config = engine.system<RemoteConfigClient>();
  // One file per test: CTest runs tests in parallel.
  std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) /
      (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
  std::vector<ConfigResponse> responses;
  CaptureLog log;

  void SetUp() override {
    config.FetchCompleted.Subscribe([this](auto& r) { responses.push_back(r); });
  }
  void TearDown() override { std::filesystem::remove(file); }

  void Write(const std::string& text) {
    std::ofstream(file) << text;
    config.SetConfigFile(file);
  }
  void Fetch() {
    config.FetchConfigs(0, 0);
    engine.Step();
  }
};

TEST_F(RemoteConfigClientTest, FetchCompletesInTheNextFrameWithTheFilesValues) {
  Write(R"({"AppTitle": "City Bus", "IsFlexibleUpdate": true})");
  config.FetchConfigs(0, 0);
  EXPECT_TRUE(responses.empty());
  EXPECT_EQ(config.GetString("AppTitle"), "");  // nothing fetched yet
  engine.Step();
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_EQ(responses[0].status, FetchStatus::Success);
  EXPECT_EQ(config.GetString("AppTitle", "x"), "City Bus");
  EXPECT_TRUE(config.GetBool("IsFlexibleUpdate", false));
  EXPECT_EQ(config.GetString("ShortDesc", "fallback"), "fallback");
  EXPECT_FALSE(config.GetBool("Absent", false));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains("Remote configuration stand-in"));
  engine.Step();
  EXPECT_EQ(responses.size(), 1u);  // one completion per request
}

TEST_F(RemoteConfigClientTest, ValueOfAnotherTypeReadsAsItsDefaultWithAnError) {
  Write(R"({"AndroidUpdateVersion": 1.1, "IsFlexibleUpdate": "yes"})");
  Fetch();
  EXPECT_EQ(config.GetString("AndroidUpdateVersion", ""), "");
  EXPECT_TRUE(config.GetBool("IsFlexibleUpdate", true));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RemoteConfigClientTest, MissingOrMalformedFileGivesDefaultsAndOneErrorLine) {
  const struct {
    const char* what;
    const char* contents;  // nullptr: no file at all
  } cases[] = {{"missing", nullptr},
               {"not JSON", "{\"AppTitle\": "},
               {"empty", ""},
               {"not an object", "[\"AppTitle\", \"City Bus\"]"},
               // A 200 MB file once peaked at 1.1 GB; past the cap it is not even read.
               {"oversized", nullptr}};
  for (const auto& c : cases) {
    Write(R"({"AppTitle": "City Bus"})");
    Fetch();  // values from an earlier good fetch must not linger
    responses.clear();
    log.Clear();
    if (c.contents) {
      Write(c.contents);
    } else if (std::string(c.what) == "oversized") {
      Write("{\"AppTitle\": \"" + std::string(5 << 20, 'x') + "\"}");
    } else {
      std::filesystem::remove(file);
    }
    Fetch();
    ASSERT_EQ(responses.size(), 1u) << c.what;
    EXPECT_EQ(responses[0].status, FetchStatus::Failed) << c.what;
    EXPECT_EQ(config.GetString("AppTitle", ""), "") << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(log.Contains(file.string())) << c.what;
  }
}

TEST_F(RemoteConfigClientTest, NoFileSetIsNoErrorAndEveryValueIsItsDefault) {
  Fetch();
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_EQ(responses[0].status, FetchStatus::Success);
  EXPECT_EQ(config.GetString("AppTitle", "d"), "d");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RemoteConfigClientTest, HandlerTiedToARemovedObjectIsNotCalled) {
  int calls = 0;
  GameObject& owner = engine.activeScene().CreateObject("owner");
  config.FetchCompleted.Subscribe(owner, [&](auto&) { ++calls; });
  Fetch();
  EXPECT_EQ(calls, 1);
  engine.Destroy(owner);
  engine.Step();
  Fetch();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(config.FetchCompleted.subscriberCount(), 1u);  // the fixture's own handler
}

}  // namespace
