// The update check: versions compare as numbers, the screen shows only for a newer version,
// and the update button needs the internet.
#include "services/CustomAppUpdate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/VersionNumber.h"

using namespace platform;

namespace {

TEST(VersionNumberTest, ComparesPartByPartAsNumbers) {
  const struct {
    const char* a;
    const char* b;
    int order;  // sign of a compared with b
  } cases[] = {{"1.10", "1.9", 1},
               {"1.9", "1.10", -1},
               {"1.0", "1.0.0", 0},
               {"1.1", "1.0", 1},
               {"1.0.1", "1.0", 1},
               {"2", "1.99.99", 1},
               {"01.2", "1.2", 0},
               {" 1.2\n", "1.2", 0},
               {"0.9.9", "1.0.0", -1},
               {"1.0.0.0", "1", 0},
               {"1.99999999999999999999", "1.9", 1}};
  for (const auto& c : cases) {
    auto a = VersionNumber::Parse(c.a), b = VersionNumber::Parse(c.b);
    // Parse yields an empty result for text it refuses, so both sides are asserted before they are
    // dereferenced below.
    ASSERT_TRUE(a && b) << c.a << " / " << c.b;
    // Equality is tested apart from "less than", so two versions that are neither less nor equal
    // count as greater.
    int order = *a < *b ? -1 : (*a == *b ? 0 : 1);
    EXPECT_EQ(order, c.order) << c.a << " / " << c.b;
  }
}

// Whitespace alone is refused although whitespace around a version is accepted, and a dot needs
// digits on both sides: "1.2." and ".1" fail just like "1..2".
TEST(VersionNumberTest, TextThatIsNoVersionIsRefused) {
  for (const char* text : {"", " ", "latest", "v1.2", "1..2", "1.2.", ".1", "1.2b", "1,2", "-1"})
    EXPECT_FALSE(VersionNumber::Parse(text)) << '"' << text << '"';
}

class CustomAppUpdateTest : public ::testing::Test {
 protected:
  Engine engine;  // runs version 1.0.0
  CaptureLog log;
  // Named after the running test, so tests running side by side do not overwrite each other's
  // configuration.
  std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) /
      (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
  // Null until Start fills them in, and pointing at destroyed objects once a test has destroyed
  // the screen and the checker; the next Start sets them anew.
  GameObject* screen = nullptr;
  GameObject* later = nullptr;
  ui::Label* title = nullptr;
  ui::Label* description = nullptr;
  CustomAppUpdate* update = nullptr;

  void TearDown() override { std::filesystem::remove(file); }

  void WriteConfig(const std::string& json) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // client gets the path. Writing triggers no check by itself: a Start or a RequestFetch has to
    // follow.
    std::ofstream(file) << json;
    engine.system<remoteconfig::RemoteConfigClient>().SetConfigFile(file);
  }

  // Builds the screen and the checker, and lets the fetch complete.
  void Start(CustomAppUpdate::Platform store) {
    engine.Build([&] {
      Scene& s = engine.activeScene();
      screen = &s.CreateObject("UpdateScreen");
      later = &s.CreateObject("Later", screen);
      title = &s.CreateObject("Title", screen).AddComponent<ui::Label>();
      description = &s.CreateObject("Desc", screen).AddComponent<ui::Label>();
      // Hidden from the outset, so a screen found active later can only have been shown by the
      // checker.
      screen->SetActive(false);
      update = &s.CreateObject("Updater").AddComponent<CustomAppUpdate>();
      update->inAppUpdateScreen = screen;
      update->laterBtn = later;
      update->titleText = title;
      update->ShortDescText = description;
      // The store and the screen parts are wired up inside the build callback, before the step in
      // which the checker makes its first fetch.
      update->AppPlatform = store;
    });
    engine.Step();
  }
};

// The running version is 1.0.0, so "1.0" ties and stays hidden while "1.0.1" shows. The key of the
// other store has no say: Google Play with an empty Android version ignores an iOS version of 2.0.
// Text that does not parse counts as no update.
TEST_F(CustomAppUpdateTest, ScreenShowsOnlyForANewerVersionOfTheStoresBuild) {
  using P = CustomAppUpdate::Platform;
  const struct {
    P store;
    const char* android;
    const char* ios;
    bool shown;
  } cases[] = {
      {P::GooglePlay, "1.1", "", true},    {P::GooglePlay, "1.0.1", "", true},
      {P::GooglePlay, "1.0", "", false},   {P::GooglePlay, "1.0.0", "", false},
      {P::GooglePlay, "0.9.9", "", false}, {P::GooglePlay, "latest", "", false},
      {P::GooglePlay, "", "2.0", false},   {P::AppStore, "2.0", "1.0", false},
      {P::AppStore, "1.0", "1.10", true},  {P::None, "2.0", "2.0", false},
  };
  for (const auto& c : cases) {
    WriteConfig(std::string(R"({"AppTitle": "City Bus", "ShortDesc": "Faster buses", )") +
                R"("IsFlexibleUpdate": true, "AndroidUpdateVersion": ")" + c.android +
                R"(", "IOSUpdateVersion": ")" + c.ios + "\"}");
    log.Clear();
    Start(c.store);
    // Platform None falls to the Android value here, which then serves only the trace and the log
    // line that must be absent.
    const std::string fetched = c.store == P::AppStore ? c.ios : c.android;
    const std::string trace = fetched + " on store " + std::to_string(static_cast<int>(c.store));
    EXPECT_EQ(screen->activeSelf(), c.shown) << trace;
    EXPECT_EQ(log.Contains("Update is Available with version : " + fetched), c.shown) << trace;
    // The fetched text is kept even when it brings up no screen, "latest" included; only a checker
    // without a store leaves the field empty.
    EXPECT_EQ(update->appUpdateVersion, c.store == P::None ? "" : fetched) << trace;
    // Both objects go before the next row, so that an earlier checker cannot answer the next fetch
    // and add its own log lines.
    engine.Destroy(update->gameObject());
    engine.Destroy(*screen);
    engine.Step();
  }
}

TEST_F(CustomAppUpdateTest, ScreenCarriesTheRemoteTitleAndDescriptionAndPostponeOnlyIfFlexible) {
  for (bool flexible : {true, false}) {
    WriteConfig(std::string(R"({"AndroidUpdateVersion": "1.1", "AppTitle": "City Bus", )") +
                R"("ShortDesc": "Faster buses", "IsFlexibleUpdate": )" +
                (flexible ? "true" : "false") + "}");
    Start(CustomAppUpdate::Platform::GooglePlay);
    ASSERT_TRUE(screen->activeSelf());
    EXPECT_EQ(title->text, "Update City Bus");
    EXPECT_EQ(description->text, "Faster buses");
    EXPECT_EQ(update->IsFlexibleUpdate, flexible);
    // The remote flag alone decides whether the player is offered the postpone button; the screen
    // itself shows in both passes.
    EXPECT_EQ(later->activeSelf(), flexible);
  }
}

// With a limit of 16, a cut text has 13 characters left before its three dots. "Faster buses and
// night routes" would break after "Faster buses ", so it ends at the whole word: 12 characters
// plus dots. "Bus-und-Bahn-" fills the 13 exactly.
TEST_F(CustomAppUpdateTest, RemoteTextLongerThanTheScreenIsCutAtAWord) {
  const struct {
    const char* description;
    const char* shown;
  } cases[] = {
      {"Faster buses", "Faster buses"},                      // fits: as sent
      {"Faster buses and", "Faster buses and"},              // exactly the limit
      {"Faster buses and night routes", "Faster buses..."},  // whole words, then dots
      {"Schnellere Busse über Nacht", "Schnellere..."},      // characters, not bytes
      {"Bus-und-Bahn-Fahrplanwechsel", "Bus-und-Bahn-..."},  // one word too long: cut inside
  };
  for (const auto& c : cases) {
    WriteConfig(std::string(R"({"AndroidUpdateVersion": "1.1", "AppTitle": "City Bus", )") +
                R"("ShortDesc": ")" + c.description + R"("})");
    Start(CustomAppUpdate::Platform::GooglePlay);
    // Start has already fetched once under the default limit, so the new limit takes effect only
    // through the second fetch below. Clearing the log in between keeps warnings of the first
    // fetch out of the count.
    update->descriptionLimit = 16;
    log.Clear();
    engine.system<remoteconfig::RemoteConfigClient>().RequestFetch();
    engine.Step();
    EXPECT_EQ(description->text, c.shown) << c.description;
    // A cut is reported by exactly one warning, and a text that fits by none.
    EXPECT_EQ(log.Count(LogLevel::Warning), description->text == c.description ? 0 : 1)
        << c.description;
    EXPECT_EQ(title->text, "Update City Bus");
    engine.Destroy(update->gameObject());
    engine.Destroy(*screen);
    engine.Step();
  }
}

TEST_F(CustomAppUpdateTest, MissingConfigurationShowsNoScreen) {
  // The path is handed to the client without a file behind it, so the fetch itself fails, which
  // costs one logged error and leaves the screen as it was.
  std::filesystem::remove(file);
  engine.system<remoteconfig::RemoteConfigClient>().SetConfigFile(file);
  Start(CustomAppUpdate::Platform::GooglePlay);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(CustomAppUpdateTest, EveryLaterFetchChecksAgainUnderTheStoresKey) {
  WriteConfig(R"({"AndroidUpdateVersion": "1.0"})");
  Start(CustomAppUpdate::Platform::GooglePlay);
  EXPECT_FALSE(screen->activeSelf());
  WriteConfig(R"({"AndroidUpdateVersion": "1.2"})");
  engine.system<remoteconfig::RemoteConfigClient>().RequestFetch();
  engine.Step();
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(update->appUpdateVersion, "1.2");
}

// The menu's checker asks for a fetch as its scene loads and is gone before a frame has run. Two
// frames let the fetch complete; the subscriber count of zero shows that the checker took its
// handler back, which would otherwise be called on a destroyed component.
TEST_F(CustomAppUpdateTest, FetchAfterTheScreensSceneEndedCallsNoOne) {
  WriteConfig(R"({"AndroidUpdateVersion": "1.1"})");
  engine.AddScene("menu", [&](Scene& s) {
    s.CreateObject("Updater").AddComponent<CustomAppUpdate>().AppPlatform =
        CustomAppUpdate::Platform::GooglePlay;
  });
  engine.AddScene("other", [](Scene&) {});
  engine.LoadSceneNow(0);
  engine.LoadSceneNow(1);  // the fetch asked for by the menu is still in flight
  log.Clear();
  engine.RunFrames(2);
  EXPECT_FALSE(log.Contains("Update is Available"));
  EXPECT_EQ(engine.system<remoteconfig::RemoteConfigClient>().FetchCompleted.subscriberCount(), 0u);
}

TEST_F(CustomAppUpdateTest, UpdateNowOpensTheStoreLinkOnlyWhenOnline) {
  WriteConfig(R"({"AndroidUpdateVersion": "1.1"})");
  Start(CustomAppUpdate::Platform::GooglePlay);
  auto& app = engine.application();
  // Offline, the press must change nothing: the screen stays up so that the player can try again.
  app.SetInternetReachability(Reachability::NotReachable);
  update->UpdateNow();
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_TRUE(app.openedUrls().empty());

  // A mobile data connection counts as online, just as the button needs.
  app.SetInternetReachability(Reachability::ViaCarrier);
  update->UpdateNow();
  EXPECT_FALSE(screen->activeSelf());
  // Asserted before the element is read. A count of one also shows that the press made offline was
  // not saved up and opened later.
  ASSERT_EQ(app.openedUrls().size(), 1u);
  EXPECT_EQ(app.openedUrls()[0], "market://details?id=" + app.identifier());
}

}  // namespace
