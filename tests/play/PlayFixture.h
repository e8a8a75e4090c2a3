// A headless engine with an in-memory store and a log capture, plus small helpers that the
// level-play tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

class PlayFixture : public ::testing::Test {
 protected:
  platform::CaptureLog log;  // outlives the engine, whose end still runs hooks
  platform::Engine engine;

  platform::GameObject& Make(const std::string& name, platform::GameObject* parent = nullptr) {
    return engine.activeScene().CreateObject(name, parent);
  }
  platform::ui::Label& MakeLabel(const std::string& name) {
    return Make(name).AddComponent<platform::ui::Label>();
  }
  // Frames of the headless step (1/60 s) covering `seconds`.
  void RunSeconds(double seconds) { engine.RunFor(seconds); }
  platform::PreferenceStore& prefs() { return engine.prefs(); }
};

// A folder of level files that a test writes and that goes away with it.
class LevelFolder {
 public:
  LevelFolder() {
    root_ = std::filesystem::temp_directory_path() /
            ("citybus-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(root_ / "levels");
  }
  ~LevelFolder() { std::filesystem::remove_all(root_); }
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;

  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(root_ / "levels" / file) << text;
  }
  const std::filesystem::path& path() const { return root_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};
