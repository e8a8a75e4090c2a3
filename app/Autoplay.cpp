/*
 * Turns the options into a list of mode and level pairs, loads the first scene, and steps the
 * engine through the levels one after another, each until the game is over or its time runs out.
 * Between levels it either taps the next button and keeps the scene that follows, or writes the
 * selection to the configuration and loads the gameplay scene itself. While a level plays, the
 * driver on the bus decides the inputs, and checksums of the state are stored or compared on the
 * way. Progress and result lines go to the given stream as the run advances.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>

#include "bus/RCC_Modifier.h"
#include "city/Autopilot.h"
#include "city/ReplayDriver.h"
#include "city/StateChecksum.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "play/GameManager.h"
#include "scenes/BuildList.h"
#include "scenes/CityContent.h"
#include "scenes/LevelCatalogue.h"
#include "state/GameConfiguration.h"

namespace app {

namespace {

using Config = GameConfiguration;
constexpr const char* kGameplay = "Gameplay";
// Caps the wait for a scene change, so a tap that leads nowhere ends in a false result rather than
// an endless loop.
constexpr long kSceneSwitchFrames = 600;

struct LevelRef {
  int mode = 0;
  int level = 0;
};

bool Showing(platform::Engine& engine, const std::string& path) {
  platform::GameObject* object = engine.Find(path);
  return object && object->activeInHierarchy();
}

int Coins() {
  return Config::GetIntegerKeyValue(Config::CoinsKey);
}

// Plays a list of levels in order on one engine. It keeps the engine, the options and the stream
// by reference, so they must outlive it.
class Runner {
 public:
  Runner(platform::Engine& engine, const AutoplayOptions& options, std::ostream& out)
      : engine_(engine), options_(options), out_(out) {}

  std::vector<LevelResult> Run(const std::vector<LevelRef>& levels,
                               const scenes::LevelCatalogue& catalogue) {
    std::vector<LevelResult> results;
    bool inScene = false;  // the next level's scene is already loaded (after "Next")
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const LevelRef ref = levels[i];
      const scenes::LevelEntry& entry = catalogue.modes[static_cast<std::size_t>(ref.mode)]
                                            .levels[static_cast<std::size_t>(ref.level)];
      if (!entry.playable()) {
        results.push_back(NotPlayed(ref));
        out_ << results.back().Line() << "\n" << std::flush;
        // A scene kept from the previous level belonged to the level skipped here, so the next one
        // has to be selected and loaded.
        inScene = false;
        continue;
      }
      if (!inScene) Select(ref);
      if (!inScene) engine_.LoadSceneNow(scenes::kGameplaySceneIndex);
      // Looked up after the scene is in, as a level the catalogue calls playable can still be
      // refused while its scene is built.
      results.push_back(engine_.Find(scenes::kLevelRefusedMarker)
                            ? NotPlayed(ref)
                            : Play(ref, entry.levelTime, i + 1, levels.size()));
      // Returns to the start of the line and erases it, so no tail of a longer progress line shows
      // behind the result.
      if (options_.progress) out_ << "\r\033[K";
      out_ << results.back().Line() << "\n" << std::flush;
      const bool nextInMode = i + 1 < levels.size() && levels[i + 1].mode == ref.mode &&
                              levels[i + 1].level == ref.level + 1;
      // The tests run left to right, so the button is tapped only after a completed level whose
      // direct successor comes next in the list: mode 0 level 4 then mode 0 level 5 qualifies,
      // mode 1 level 0 does not. On false the next pass loads its level itself.
      inScene = results.back().completed && nextInMode && TapNext();
    }
    return results;
  }

 private:
  static void Select(LevelRef ref) {
    Config::SetIntegerKeyValue(Config::SelectedModeKey, ref.mode);
    // The key starts with the mode number, so every mode has a selected level of its own; mode 2
    // uses "2" followed by SelectedLevelKey.
    Config::SetIntegerKeyValue(std::to_string(ref.mode) + Config::SelectedLevelKey, ref.level);
  }

  void AttachDriver() {
    auto* hub = RCC_Modifier::Instance.get();
    // Without a hub no driver is attached, and Play still ends at its time limit.
    if (!hub) return;
    platform::GameObject& bus = hub->gameObject();
    engine_.Build([&] {
      if (options_.replay) {
        // A replay takes the autopilot's place, and the return below means no onFrame hook is set
        // for it.
        bus.AddComponent<ReplayDriver>().recording = options_.replay;
        return;
      }
      auto& pilot = bus.AddComponent<Autopilot>();
      // Inputs are filed under the engine's frame count, the same count CheckState uses for
      // checksums, so both can be matched by frame.
      if (options_.record)
        pilot.onFrame = [this](const DriverFrame& frame) {
          options_.record->Record(engine_.time().frameCount, frame);
        };
    });
  }

  static LevelResult NotPlayed(LevelRef ref) {
    LevelResult result{ref.mode, ref.level};
    result.refused = true;
    return result;
  }

  void ShowProgress(std::size_t n, std::size_t count, long seconds) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "\rlevel %zu of %zu, %ld s simulated", n, count, seconds);
    out_ << buf << std::flush;
  }

  // Every few seconds the state's checksum is recorded, or compared with the recorded one; the
  // first difference is where a replay parted from its recording.
  void CheckState(LevelResult& result) {
    const long frame = engine_.time().frameCount;
    if (frame % DriveRecording::kChecksumFrames != 0) return;
    const std::uint64_t sum = StateChecksum(engine_);
    if (options_.record) options_.record->RecordChecksum(frame, sum);
    // diverged_ belongs to the whole run, so once one level has parted from the recording, later
    // levels are not compared either.
    if (!options_.replay || diverged_) return;
    const auto recorded = options_.replay->ChecksumAt(frame);
    // A frame without a recorded checksum says nothing about a difference, so it is passed over.
    if (!recorded || *recorded == sum) return;
    diverged_ = true;
    result.divergedAt = frame;
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "Replay parts from its recording at frame %ld (%.1f s into mode %d level %d): "
                  "the game's state differs from the recorded one",
                  frame, engine_.time().time - levelStart_, result.mode, result.level + 1);
    platform::Log::Error(buf);
  }

  // `n` of `count`: where this level stands in the run, for the progress line.
  LevelResult Play(LevelRef ref, float limit, std::size_t n, std::size_t count) {
    LevelResult result{ref.mode, ref.level};
    AttachDriver();
    const auto wallStart = std::chrono::steady_clock::now();
    // Kept in the member too, as CheckState needs it to report how far into the level a difference
    // arose.
    const double start = levelStart_ = engine_.time().time;
    const int coins = Coins();
    // With a limit of 120 s and the default overtime of 60, the level is given up 180 simulated
    // seconds after its start.
    const double end = start + limit + options_.overtime;
    // Starts at -1 so that second 0 is already shown; after that the line is printed once per
    // simulated second, not once per frame.
    long shown = -1;  // the whole simulated second last shown
    while (engine_.time().time < end && !GameManager::GameOver) {
      engine_.Step();
      CheckState(result);
      const long second = static_cast<long>(engine_.time().time - start);
      if (options_.progress && second != shown) ShowProgress(n, count, shown = second);
    }
    // The completion screen comes with the end; let the level's end run its course.
    engine_.RunFor(0.5);
    // Game over alone is not success: the completion screen must be showing as well, so a timeout
    // or any other ending counts as not completed.
    result.completed = GameManager::GameOver && Showing(engine_, "Canvas/CompleteScreen");
    result.seconds = engine_.time().time - start;
    if (RCC_Modifier::Instance)
      result.passengers = static_cast<int>(RCC_Modifier::Instance->PassengerRegistry.size());
    result.coins = Coins() - coins;
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
  }

  // A player taps "Next" on the completion screen; true once the next level's scene is in.
  bool TapNext() {
    // The change of scene is recognised by the active scene's address, so this is taken before the
    // tap.
    const platform::Scene* before = &engine_.activeScene();
    if (!platform::ui::Tap(engine_, "Canvas/CompleteScreen/NextButton")) return false;
    for (long f = 0; f < kSceneSwitchFrames && &engine_.activeScene() == before; ++f)
      engine_.Step();
    // Arriving in some other scene returns false as well, and Run then loads the gameplay scene
    // directly.
    return &engine_.activeScene() != before && engine_.activeScene().name() == kGameplay;
  }

  platform::Engine& engine_;
  const AutoplayOptions& options_;
  std::ostream& out_;
  double levelStart_ = 0;
  bool diverged_ = false;  // said once; later differences follow from the first
};

}  // namespace

std::string LevelResult::Line() const {
  char buf[160];
  if (refused) {
    std::snprintf(buf, sizeof buf, "mode %d level %d: not played, the level is refused", mode,
                  level + 1);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "mode %d level %d: %s, %.1f s, %d passengers, %+d coins", mode,
                level + 1, completed ? "completed" : "not completed", seconds, passengers, coins);
  return buf;
}

std::vector<LevelResult> RunAutoplay(platform::Engine& engine, const AutoplayOptions& options,
                                     std::ostream& out) {
  const scenes::LevelCatalogue catalogue = scenes::SharedLevelCatalogue(options.dataDir);
  std::vector<LevelRef> levels;
  if (options.allLevels) {
    for (std::size_t m = 0; m < catalogue.modes.size(); ++m)
      for (std::size_t l = 0; l < catalogue.modes[m].levels.size(); ++l)
        levels.push_back({static_cast<int>(m), static_cast<int>(l)});
  } else {
    int mode = Config::GetIntegerKeyValue(Config::SelectedModeKey);
    // Stored selections may lie outside the catalogue; falling back to 0 keeps the lookups by mode
    // and level within range. The mode is settled first because the level's key and its limit
    // depend on it.
    if (mode < 0 || mode >= static_cast<int>(catalogue.modes.size())) mode = 0;
    int level = Config::GetIntegerKeyValue(std::to_string(mode) + Config::SelectedLevelKey);
    if (level < 0 ||
        level >= static_cast<int>(catalogue.modes[static_cast<std::size_t>(mode)].levels.size()))
      level = 0;
    levels.push_back({mode, level});
  }
  if (options.record) {
    // A run over all levels has no single level to name, so the header carries the kAllLevels
    // mark, which a later replay reads to choose the same run.
    options.record->header.mode = options.allLevels ? 0 : levels.front().mode;
    options.record->header.level =
        options.allLevels ? RecordingHeader::kAllLevels : levels.front().level;
  }
  // The first scene creates the controllers that live for the whole run.
  engine.LoadSceneNow(0);
  engine.RunFrames(3);
  return Runner(engine, options, out).Run(levels, catalogue);
}

}  // namespace app
