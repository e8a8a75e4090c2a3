// Every screen a player can reach, tapped through breadth first from the splash on a fresh
// save, at 16:9, 4:3 and 21:9: each visible button is tapped through the window's hit testing,
// and each screen is checked as a player would judge it: nothing covered, nothing off screen or
// under a banner, every text inside its box and readable, and a way back to the main menu.
// With CITYBUS_SCREENSHOTS naming a folder and a display at hand, each screen is saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "bus/RCC_Modifier.h"
#include "city/Autopilot.h"
#include "platform/controls/TouchDrivingControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/WidgetPainter.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/PointerInput.h"
#include "platform/window/UiLayout.h"
#include "platform/window/Window.h"
#include "play/GameManager.h"
#include "scenes/BuildList.h"
#include "state/GameConfiguration.h"

namespace {

using namespace platform;

const std::string kMainMenu = "Mainmenu|MenuCanvas/MainMenuPanel";
const std::string kQuit = "quit";
// On the bare driving HUD a player also drives: the level to its end (the autopilot answering
// the route's offers), to the first offer that comes up (left for the crawl to answer), or not
// at all until the time is up.
const std::string kDrive = "@drive", kToOffer = "@offer", kWaitOut = "@wait";
// A returning player also gets lost: round and round a block with a thumb on the pedal.
const std::string kRoam = "@roam";
bool Driving(const std::string& key) {
  return key.starts_with("Gameplay") && key.ends_with("|-");
}

// Who plays: a fresh install; a player coming back to the last story level (asked for a rating
// on an older version, so the next completion asks again, and a newer version in the store); or
// one far into the game (every level open, the purse empty), where each level's route brings
// offers of its own.
enum class Player { Fresh, Returning, FarIn };

// A screen shape, and who plays on it.
struct Ratio {
  const char* name;
  Vec2 size;
  Player player = Player::Fresh;
};

// Boxes on the HUD that are no panel of the stack but bring buttons of their own.
const char* const kHudBoxes[] = {"Canvas/Mp3PlayerPanel"};
// The button that calls up the out-of-fuel prompt once the tank is dry; the screens over the
// dry HUD are those over the driving one.
const char* const kDryTank = "Canvas/HUD/HelpButton";

// The screen a player sees: the scene and its top panel (none: the bare HUD or menu), the
// level grid by the mode it shows, and any open HUD box. Far into the game, a level's screens
// are told apart by the level (each route brings offers of its own) and the grid by the level
// chosen on it, which is the level its Play button starts.
std::string ScreenKey(Engine& engine, Vec2 size, bool farIn) {
  if (engine.application().quitRequested()) return kQuit;
  std::string top = "-";
  for (const PlacedWidget& placed : LayOutWidgets(engine, UiCanvas::For(size)))
    if (placed.dimBefore ||
        (placed.live && top == "-" && placed.widget->gameObject().GetComponent<ui::Panel>()))
      top = placed.widget->gameObject().path();
  const std::string mode = std::to_string(GameConfiguration::GetIntegerKeyValue("SelectedMode"));
  const std::string level =
      std::to_string(1 + GameConfiguration::GetIntegerKeyValue(mode + "SelectedLevel"));
  std::string scene = engine.activeScene().name();
  if (scene == "Gameplay" && farIn) scene += "#" + mode + "." + level;
  if (top.ends_with("/LevelSelectionPanel")) top += "#" + mode + (farIn ? "." + level : "");
  const GameObject* dry = engine.Find(kDryTank);
  if (top == "-" && dry && dry->activeInHierarchy()) top += std::string("+") + kDryTank;
  for (const char* box : kHudBoxes)
    if (const GameObject* open = engine.Find(box); open && open->activeInHierarchy())
      top += std::string("+") + box;
  return scene + "|" + top;
}

// Every panel a player can reach, by the name of its object: a crawl that misses one has lost
// the way to it. The route's offers come up only in the levels that have them.
const std::vector<std::string> kReachable = {"SettingsPanel",
                                             "Mp3PlayerPanel",
                                             "SpinnerScreen",
                                             "RewardPopUp",
                                             "DailyRewardWindow",
                                             "RewardPopup",
                                             "ModeSelectionPanel",
                                             "LevelSelectionPanel#0",
                                             "LevelSelectionPanel#1",
                                             "WatchVideoPanel",
                                             "NoVideoPanel",
                                             "ExitPanel",
                                             "ObjectiveScreen",
                                             "PauseScreen",
                                             "CompleteScreen",
                                             "FailScreen",
                                             "Gameplay|Canvas/SettingsPanel"};
const std::vector<std::string> kOffers = {"FuelBuyScreen", "FuelParkingScreen", "WashServiceScreen",
                                          "WatchVideoScreen", "LowCoinsScreen"};
const std::vector<std::string> kReturning = {"AppUpdateScreen", "RateUsScreen", "LowFuelScreen",
                                             "FuelFullScreen"};

// What a player does next on a screen once the crawl has seen it: having refuelled from empty,
// they drive on, and the next fuel bay finds the tank full.
struct Errand {
  const char* screen;
  std::vector<std::string> actions;
};
const Errand kErrands[] = {{"Canvas/LowFuelScreen", {"Canvas/LowFuelScreen/PayButton", kRoam}}};

const std::vector<std::string>& ReachableBy(Player player) {
  switch (player) {
    case Player::Fresh:
      break;
    case Player::Returning:
      return kReturning;
    case Player::FarIn:
      return kOffers;
  }
  return kReachable;
}

// What the store offers a returning player: a newer version that may wait, its title and
// description written for the store's page, longer than the update screen has room for.
const char* const kStoreUpdate = R"({"AndroidUpdateVersion": "1.1.0",
  "AppTitle": "City Bus Driving Simulator: Harbour Town",
  "ShortDesc": "Night routes with the street lamps on, a new depot by the harbour, smoother steering on the wheel and the pedals, fewer stops on the long shift and a fuel bay on every story route. Your coins and levels stay with you.",
  "IsFlexibleUpdate": true})";

// A folder of its own for the test's files, removed with it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crawl-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

double Luminance(ui::Color c) {
  auto channel = [](float v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(ui::Color a, ui::Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Overlaps(const ui::ScreenRect& a, const ui::ScreenRect& b) {
  return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
         b.y < a.y + a.height - 0.5f;
}

// The colour a widget at `index` sits on: the nearest opaque picture drawn before it there.
std::optional<ui::Color> Backdrop(const std::vector<PlacedWidget>& placed, std::size_t index) {
  const ui::ScreenRect& r = placed[index].rect;
  Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  for (std::size_t i = index; i-- > 0;) {
    const auto* image = dynamic_cast<const ui::Image*>(placed[i].widget);
    if (!image || !placed[i].rect.Contains(centre)) continue;
    const ui::SpriteRef& sprite = image->shownSprite();
    const bool button = image->gameObject().GetComponent<ui::Button>() != nullptr;
    // A drawn picture reads by its first shape when that fills it (a dial's face, a tile's
    // state), else by the button face under it.
    if (sprite && !sprite->shapes.empty()) {
      const ui::Shape& first = sprite->shapes.front();
      if (first.box.width >= 1 && first.box.height >= 1 && first.color.a >= 0.6f)
        return first.color;
      if (!button) continue;
    }
    ui::Color c = button ? gl::ButtonFace(*image) : gl::ImageColor(*image);
    if (c.a >= 0.6f) return c;
  }
  return std::nullopt;
}

float Flat(Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}

// A lost player on the last story level: a thumb on the gas pedal and one on the steering
// wheel, through the same hit testing as taps, round the block west of the starting avenue
// (left turns only, in the lanes along it, past the first stop and the fuel bay). They turn
// down the bay's offer on each pass and stop when the level shows something else, or its time
// is up.
class Roamer {
 public:
  Roamer(Engine& engine, Vec2 size) : engine_(engine), size_(size) {}

  void Run(const std::function<std::string()>& key) {
    const std::string from = key();
    Press();
    for (int i = 0; i < 60 * 900 && !GameManager::GameOver; ++i) {
      // A look at the screen a few times a second, as a driver glances up; laying the screen
      // out every frame would cost more than the drive.
      if (const std::string now = i % kGlance ? from : key(); now != from) {
        if (!now.ends_with(kOffer)) break;
        Release();
        ui::TapOn(engine_, std::string(kOffer) + "/CloseButton", size_);
        engine_.Step();
        Press();
        continue;
      }
      if (!wheel_) Press();  // the controls come back once a refill is done
      Drive();
      engine_.Step();
    }
    Release();
  }

 private:
  static constexpr const char* kOffer = "Canvas/FuelParkingScreen";
  static constexpr Vec3 kBlock[] = {
      {5.5f, 0, -205.5f}, {5.5f, 0, 5.5f}, {-205.5f, 0, 5.5f}, {-205.5f, 0, -205.5f}};
  static constexpr float kLookAhead = 10, kTurnIn = 12;  // metres
  static constexpr float kCruise = 30, kCornering = 14;  // km/h
  static constexpr int kGlance = 10;                     // frames

  Vec3 Corner(std::size_t i) const { return kBlock[i % std::size(kBlock)]; }
  void Press() {
    auto& pointer = engine_.system<PointerInput>();
    pointer.SetWindowSize(size_);
    gas_ = ui::CentreOf(engine_, "Canvas/HUD/Controls/GasButton", size_);
    brake_ = ui::CentreOf(engine_, "Canvas/HUD/Controls/BrakeButton", size_);
    wheel_ = ui::CentreOf(engine_, "Canvas/HUD/Controls/Wheel/SteeringWheel", size_);
    if (wheel_) pointer.PointerDown(*wheel_, kWheel);
    gasDown_ = brakeDown_ = false;
    segment_ = NearestSegment();
  }
  void Release() {
    auto& pointer = engine_.system<PointerInput>();
    for (auto [at, id] : {std::pair{wheel_, kWheel}, {gas_, kGas}, {brake_, kBrake}})
      if (at) pointer.PointerUp(*at, id);
  }
  std::size_t NearestSegment() const {
    const Vec3 at = Bus().position();
    std::size_t best = 0;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < std::size(kBlock); ++i) {
      const Vec3 a = Corner(i), b = Corner(i + 1);
      const float along = std::clamp(Along(a, b, at), 0.0f, Flat(b - a));
      const float off = Flat(at - (a + (b - a) * (along / Flat(b - a))));
      if (off < nearest) nearest = off, best = i;
    }
    return best;
  }
  static float Along(Vec3 a, Vec3 b, Vec3 at) {
    const Vec3 d = b - a;
    return ((at.x - a.x) * d.x + (at.z - a.z) * d.z) / Flat(d);
  }
  const Transform& Bus() const { return RCC_Modifier::Instance->gameObject().transform(); }
  void Drive() {
    const auto* bus = RCC_Modifier::Instance->gameObject().GetComponent<VehicleController>();
    if (!bus || !wheel_ || !gas_ || !brake_) return;
    const Vec3 at = Bus().position(), forward = Bus().forward();
    if (Flat(Corner(segment_ + 1) - at) < kTurnIn) ++segment_;
    const Vec3 a = Corner(segment_), b = Corner(segment_ + 1);
    float ahead = std::max(0.0f, Along(a, b, at)) + kLookAhead;
    const Vec3 aim = ahead <= Flat(b - a)
                         ? a + (b - a) * (ahead / Flat(b - a))
                         : b + (Corner(segment_ + 2) - b) *
                                   ((ahead - Flat(b - a)) / Flat(Corner(segment_ + 2) - b));
    // Pure pursuit: the wheel angle that arcs onto the aim point, as a share of full lock.
    const Vec3 to = aim - at;
    const float right = (forward.z * to.x - forward.x * to.z) / std::max(1e-3f, Flat(to));
    const float wheelDeg = std::atan(5.9f * 2 * right / std::max(1.0f, Flat(to))) * 180 / 3.14159f;
    const float share = std::min(1.0f, bus->speed() / bus->maxSpeed);
    const float lock = bus->maxSteerAngle + (bus->highSpeedSteerAngle - bus->maxSteerAngle) * share;
    const float turn = std::clamp(wheelDeg / lock, -1.0f, 1.0f);
    auto& pointer = engine_.system<PointerInput>();
    pointer.PointerMove({wheel_->x + turn * TouchDrivingControls::kFullLockDrag, wheel_->y},
                        kWheel);
    const float target = Flat(b - at) < 30 ? kCornering : kCruise;
    Pedal(pointer, *gas_, kGas, gasDown_, bus->speed() < target);
    Pedal(pointer, *brake_, kBrake, brakeDown_, bus->speed() > target + 6);
  }
  static void Pedal(PointerInput& pointer, Vec2 at, std::int64_t id, bool& down, bool want) {
    if (want == down) return;
    want ? pointer.PointerDown(at, id) : pointer.PointerUp(at, id);
    down = want;
  }

  static constexpr std::int64_t kGas = 1, kWheel = 2, kBrake = 3;
  Engine& engine_;
  Vec2 size_;
  std::optional<Vec2> gas_, brake_, wheel_;
  bool gasDown_ = false, brakeDown_ = false;
  std::size_t segment_ = 0;
};

// Saves what a screen looks like, where a display can show it.
class Camera {
 public:
  Camera(const std::filesystem::path& folder, Vec2 size) : folder_(folder), size_(size) {
    if (folder.empty() || !DisplayAvailable()) return;
    WindowSettings settings;
    settings.width = static_cast<int>(size.x);
    settings.height = static_cast<int>(size.y);
    std::string error;
    open_ = window_.Open(settings, error);
    std::filesystem::create_directories(folder);
  }
  void Take(Engine& engine, const std::string& key) {
    if (!open_) return;
    auto& renderer = engine.system<gl::Renderer>();
    std::string error;
    if (!renderer.attached() && !renderer.Attach(window_.sdl().SDL_GL_GetProcAddress, error))
      return;
    renderer.SetViewport(size_);
    renderer.Render();
    std::string name = key;
    for (char& c : name)
      if (c == '/' || c == '|') c = '_';
    renderer.SaveScreenshot(folder_ / (name + ".png"), error);
    window_.Swap();
  }
  void Release(Engine& engine) {
    if (open_ && engine.system<gl::Renderer>().attached()) engine.system<gl::Renderer>().Detach();
  }

 private:
  std::filesystem::path folder_;
  Vec2 size_;
  Window window_;
  bool open_ = false;
};

class Crawler {
 public:
  Crawler(const Ratio& ratio, const gl::FontAtlas& font, Camera& camera)
      : size_(ratio.size),
        player_(ratio.player),
        farIn_(ratio.player == Player::FarIn),
        font_(font),
        camera_(camera) {
    if (player_ != Player::Returning || folder_.path().empty()) return;
    remoteConfig_ = folder_.path() / "remote.json";
    std::ofstream(remoteConfig_) << kStoreUpdate;
  }
  ~Crawler() { Reset(); }

  void Run() {
    Replay({});
    const std::string first = Key();
    paths_[first] = {};
    std::deque<std::string> queue{first};
    for (bool more = true; more;) {
      while (!queue.empty()) {
        std::string key = queue.front();
        queue.pop_front();
        Explore(key, queue);
      }
      more = RunErrands(queue);
    }
    CheckWaysBack();
    for (const std::string& panel : ReachableBy(player_))
      if (std::none_of(paths_.begin(), paths_.end(), [&](const auto& reached) {
            return reached.first.find(panel) != std::string::npos;
          }))
        faults_.insert(panel + ": never reached");
  }

  std::size_t screens() const { return paths_.size() + passing_.size(); }
  void Print(std::ostream& out) const {
    for (const auto& [key, path] : paths_) {
      out << "  " << key << " <-";
      for (const std::string& tap : path) out << " " << tap.substr(tap.find('/') + 1);
      out << "\n";
    }
  }
  int taps() const { return taps_; }
  const std::set<std::string>& faults() const { return faults_; }

 private:
  std::string Key() { return ScreenKey(*engine_, size_, farIn_); }
  void Reset() {
    if (!engine_) return;
    camera_.Release(*engine_);
    engine_.reset();
  }
  // A fresh install started at the splash, then the taps of `path`.
  void Replay(const std::vector<std::string>& path) {
    Reset();
    GameConfiguration::MusicFx = GameConfiguration::SoundFx = 0;
    engine_ = std::make_unique<Engine>();
    if (farIn_)
      for (const char* mode : {"0", "1"})
        engine_->prefs().SetInt(std::string(mode) + "UnlockedLevel", 4);
    if (player_ == Player::Returning) {
      auto& save = engine_->prefs();
      save.SetInt("SelectedMode", 1);
      save.SetInt("1UnlockedLevel", 4);
      save.SetInt("1SelectedLevel", 4);
      save.SetInt("CompletedLevels", 4);
      save.SetString("RatingAskedVersion", "0.9.0");
      save.SetInt(GameConfiguration::CoinsKey, 1500);
      engine_->system<remoteconfig::RemoteConfigClient>().SetConfigFile(remoteConfig_);
    }
    scenes::RegisterBuildList(*engine_);
    engine_->LoadSceneNow(0);
    engine_->RunFor(4.2);
    Settle();
    for (const std::string& action : path) Act(action);
  }
  // Frames until the screen has stood still for a second and no wheel turns (a spin, a load
  // or a fade is over).
  void Settle() {
    std::string key = Key();
    int still = 0;
    for (int frame = 0; frame < 60 * 30 && still < 60 && key != kQuit; ++frame) {
      engine_->Step();
      std::string now = Key();
      still = now == key && !Turning() ? still + 1 : 0;
      key = now;
      if (key.find("LoadingScreen") != std::string::npos && passing_.insert(key).second) {
        Inspect(key);  // a screen on the way, seen once
        camera_.Take(*engine_, key);
      }
    }
  }
  bool Turning() {
    for (const Rigidbody2D* wheel : engine_->FindObjectsOfType<Rigidbody2D>())
      if (std::fabs(wheel->angularVelocity()) > 1) return true;
    return false;
  }
  // What a player does on the driving HUD beyond its buttons: drive the level to its end, or
  // let its time run out.
  void Act(const std::string& action) {
    if (action == kDrive || action == kToOffer) {
      Handle<Autopilot> driver;
      engine_->Build([&] {
        driver = RCC_Modifier::Instance->gameObject().AddComponent<Autopilot>();
        driver->answersOffers = action == kDrive;
      });
      const std::string from = Key();
      for (int i = 0; i < 60 * 400 && !GameManager::GameOver; ++i) {
        engine_->Step();
        if (action == kToOffer && Key() != from) break;
      }
      if (action == kToOffer && driver) engine_->Destroy(*driver);
    } else if (action == kRoam) {
      Roamer(*engine_, size_).Run([this] { return Key(); });
    } else if (action == kWaitOut) {
      for (int i = 0; i < 60 * 900 && !GameManager::GameOver; ++i) engine_->Step();
    } else {
      ui::TapOn(*engine_, action, size_);
    }
    Settle();
  }
  std::vector<std::string> LiveButtons() {
    std::vector<std::string> out;
    for (const PlacedWidget& placed : LayOutWidgets(*engine_, UiCanvas::For(size_))) {
      auto* button = dynamic_cast<ui::Button*>(placed.widget);
      if (placed.live && button && button->CanClick()) out.push_back(button->gameObject().path());
    }
    return out;
  }
  void Explore(const std::string& key, std::deque<std::string>& queue) {
    if (key == kQuit) return;
    const std::vector<std::string> path = paths_[key];
    Replay(path);
    if (Key() != key) return;  // this way no longer leads there
    Inspect(key);
    camera_.Take(*engine_, key);
    std::vector<std::string> buttons = LiveButtons();
    // Taps that left the screen as it was may still have changed what it holds (a chosen
    // mode), so a screen reached after them is reached by them too.
    std::vector<std::string> since;
    // The time running out is the same far into the game as at its start.
    if (Driving(key)) buttons.insert(buttons.end(), {kDrive, kToOffer});
    if (Driving(key) && !farIn_) buttons.push_back(kWaitOut);
    if (Driving(key) && player_ == Player::Returning) buttons.push_back(kRoam);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (Key() != key) {
        Replay(path);
        since.clear();
      }
      const bool tap = !buttons[i].starts_with("@");
      if (tap && !ui::CentreOf(*engine_, buttons[i], size_)) continue;
      taps_ += tap;
      Act(buttons[i]);
      std::string reached = Key();
      if (reached != kQuit) Inspect(reached);  // a tap may change a screen without leaving it
      edges_[key].insert(reached);
      std::vector<std::string> longer = path;
      longer.insert(longer.end(), since.begin(), since.end());
      longer.push_back(buttons[i]);
      since.push_back(buttons[i]);
      if (paths_.count(reached)) continue;
      paths_[reached] = longer;
      queue.push_back(reached);
    }
  }

  // Each errand once, from the first screen reached that it starts on; true when one led to a
  // screen not seen before, now queued.
  bool RunErrands(std::deque<std::string>& queue) {
    for (const Errand& errand : kErrands) {
      if (!erranded_.insert(errand.screen).second) continue;
      const auto start = std::find_if(paths_.begin(), paths_.end(), [&](const auto& reached) {
        return reached.first.find(std::string("|") + errand.screen) != std::string::npos;
      });
      if (start == paths_.end()) continue;
      const std::string from = start->first;
      std::vector<std::string> path = start->second;
      path.insert(path.end(), errand.actions.begin(), errand.actions.end());
      Replay(path);
      const std::string reached = Key();
      if (reached != kQuit) Inspect(reached);
      edges_[from].insert(reached);
      if (paths_.count(reached)) continue;
      paths_[reached] = path;
      queue.push_back(reached);
    }
    return !queue.empty();
  }

  void Fault(const std::string& key, const std::string& what) { faults_.insert(key + ": " + what); }

  void Inspect(const std::string& key) {
    UiCanvas canvas = UiCanvas::For(size_);
    const auto placed = LayOutWidgets(*engine_, canvas);
    const auto banners = AdOverlay::BannerRects(*engine_, size_);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const PlacedWidget& p = placed[i];
      if (!p.live) continue;
      const std::string name = p.widget->gameObject().path();
      const ui::ScreenRect& r = p.rect;
      if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > size_.x + 0.5f ||
          r.y + r.height > size_.y + 0.5f)
        Fault(key, name + " reaches outside the screen");
      const auto* label = dynamic_cast<const ui::Label*>(p.widget);
      auto* button = dynamic_cast<ui::Button*>(p.widget);
      const bool seen = button || (label && !label->text.empty());
      for (const ui::ScreenRect& banner : banners)
        if (seen && Overlaps(banner, r)) Fault(key, name + " lies under a banner");
      if (button && button->CanClick()) CheckReachable(key, placed, *button, r);
      if (label && !label->text.empty()) CheckText(key, placed, i, *label, canvas);
    }
  }
  void CheckReachable(const std::string& key, const std::vector<PlacedWidget>& placed,
                      ui::Button& button, const ui::ScreenRect& r) {
    const float fx[] = {0.5f, 0.2f, 0.8f, 0.2f, 0.8f}, fy[] = {0.5f, 0.2f, 0.2f, 0.8f, 0.8f};
    for (int k = 0; k < 5; ++k) {
      Vec2 at{r.x + r.width * fx[k], r.y + r.height * fy[k]};
      ui::Button* hit = ButtonAt(placed, at);
      if (hit == &button) continue;
      Fault(key, button.gameObject().path() + " is covered" +
                     (hit ? " by " + hit->gameObject().path() : ""));
      return;
    }
  }
  void CheckText(const std::string& key, const std::vector<PlacedWidget>& placed, std::size_t index,
                 const ui::Label& label, const UiCanvas& canvas) {
    const std::string name = label.gameObject().path();
    const float size = label.fontSize;
    const ui::ScreenRect box =
        label.size.x > 0 ? ui::ScreenRect{0, 0, label.size.x, label.size.y} : ui::ScreenRect{};
    auto lines = font_.Wrap(label.text, size, box.width);
    for (const std::string& line : lines)
      if (font_.Measure(line, size) > box.width + 0.5f)
        Fault(key, name + " \"" + line + "\" is wider than its box");
    if (font_.LineHeight(size) * static_cast<float>(lines.size()) > box.height * 1.15f + 1)
      Fault(key, name + " \"" + label.text + "\" is taller than its box");
    std::optional<ui::Color> under = Backdrop(placed, index);
    if (label.background.a >= 0.6f) under = label.background;
    if (!under) {
      Fault(key, name + " \"" + label.text + "\" has nothing behind it to read it on");
      return;
    }
    (void)canvas;
    double ratio = Contrast(label.color, *under);
    if (ratio < 4.5) {
      std::ostringstream text;
      text << name << " \"" << label.text << "\" contrast " << ratio << ":1";
      Fault(key, text.str());
    }
  }
  void CheckWaysBack() {
    std::set<std::string> back{kMainMenu};
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [from, tos] : edges_)
        if (!back.count(from))
          for (const std::string& to : tos)
            if (back.count(to)) {
              back.insert(from);
              grew = true;
              break;
            }
    }
    for (const auto& [key, path] : paths_)
      if (key != kQuit && !back.count(key)) Fault(key, "no way back to the main menu");
  }

  Vec2 size_;
  Player player_;
  bool farIn_;
  TempFolder folder_;
  std::filesystem::path remoteConfig_;
  const gl::FontAtlas& font_;
  Camera& camera_;
  std::unique_ptr<Engine> engine_;
  std::map<std::string, std::vector<std::string>> paths_;
  std::map<std::string, std::set<std::string>> edges_;
  std::set<std::string> faults_;
  std::set<std::string> passing_;  // loading screens, which no tap stops at
  std::set<std::string> erranded_;
  int taps_ = 0;
};

class ScreenCrawlerTest : public ::testing::TestWithParam<Ratio> {
 protected:
  void SetUp() override { Log::SetTerminalLevel(LogLevel::Error); }
  void TearDown() override { Log::SetTerminalLevel(LogLevel::Info); }
};

TEST_P(ScreenCrawlerTest, EveryReachableScreenIsWhole) {
  gl::FontAtlas font;
  std::string error;
  ASSERT_TRUE(
      font.Load(gl::FontFiles::In(std::filesystem::path(CITYBUS_DATA_DIR) / "fonts").text, error))
      << error;
  const char* shots = std::getenv("CITYBUS_SCREENSHOTS");
  Camera camera(shots ? std::filesystem::path(shots) / GetParam().name : "", GetParam().size);
  Crawler crawler(GetParam(), font, camera);
  crawler.Run();
  std::cout << GetParam().name << ": " << crawler.screens() << " screens, " << crawler.taps()
            << " buttons tapped\n";
  crawler.Print(std::cout);
  for (const std::string& fault : crawler.faults()) ADD_FAILURE() << fault;
  EXPECT_GT(crawler.screens(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScreenCrawlerTest,
                         ::testing::Values(Ratio{"16x9", {1280, 720}}, Ratio{"4x3", {960, 720}},
                                           Ratio{"21x9", {1680, 720}},
                                           Ratio{"returning16x9", {1280, 720}, Player::Returning},
                                           Ratio{"returning4x3", {960, 720}, Player::Returning},
                                           Ratio{"returning21x9", {1680, 720}, Player::Returning},
                                           Ratio{"farIn16x9", {1280, 720}, Player::FarIn}),
                         [](const auto& info) { return std::string("r") + info.param.name; });

}  // namespace
