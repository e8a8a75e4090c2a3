// The engine: clocks, the frame loop, the scene list, timed routines and delayed calls, and the
// services every component reaches (preferences, random numbers, the application facade).
//
// One frame (Step):
//   input (systems' BeginFrame) -> pending Start hooks
//   -> physics ticks due, each: FixedUpdate hooks -> systems' PhysicsStep (trigger and contact
//      reports come from there) -> routines waiting for the physics tick
//   -> pending Start hooks -> Update hooks -> due routines and delayed calls -> LateUpdate hooks
//   -> systems' FrameEnd (audio, animation) -> systems' Render
//   -> removals of the frame -> scene switch when a load has finished.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {

// A part of the platform stepped by the frame loop (physics worlds, audio, renderer, input).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  virtual void FrameEnd(float /*scaledDelta*/) {}
  virtual void Render() {}
  // The active scene is about to be replaced; its objects are still there.
  virtual void SceneEnding(Scene& /*scene*/) {}
};

// Progress of an asynchronous scene load, shared with whoever asked for it.
struct SceneLoad {
  std::string sceneName;
  float progress = 0;  // 0 to 0.9 while loading, 1 once the new scene is in place
  bool isDone = false;
};

using SceneBuilder = std::function<void(Scene&)>;

struct EngineOptions {
  std::uint64_t seed = 1;
  float headlessFrameDelta = 1.0f / 60.0f;
  int asyncLoadFrames = 6;  // frames an asynchronous load takes before the switch
  // Who takes the run in: a window's viewer sees it; a sound card or a WAV file hears it. A
  // component that serves only the eye or the ear leaves its work undone for an audience that
  // is not there (Component::TickOnlyIfSeen); game state never depends on such work.
  bool seen = true;
  bool heard = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The most recently created engine that still exists; process-wide registries use it.
  static Engine& current();
  static bool exists();

  // ---- Frame loop ----
  // Runs one frame of `unscaledDelta` seconds (the headless step when omitted).
  void Step(float unscaledDelta = -1);
  void RunFrames(long frames);
  // Runs frames until `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  const EngineOptions& options() const { return options_; }
  bool seen() const { return options_.seen; }
  bool heard() const { return options_.heard; }

  // ---- Scenes ----
  void AddScene(std::string name, SceneBuilder builder, std::vector<std::string> aliases = {});
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  // Replaces the scene at the end of the current frame (or of the next one, between frames),
  // so the caller's own object is never freed under it.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  // Replaces the scene right away; for the launcher and tests, never from component code.
  void LoadSceneNow(int buildIndex);
  // Null (with one error line) for a scene that is not in the build list.
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // The asynchronous load under way, for a loading screen's bar; null when none is.
  const SceneLoad* pendingLoad() const { return asyncLoad_.get(); }
  Scene& activeScene() { return *active_; }
  Scene& survivors() { return *survivors_; }
  // Moves a root object (with its children) into the survivors' scene.
  void DontDestroyOnLoad(GameObject& object);

  // Runs `fn` as one creation batch: components added inside get Awake and OnEnable when it
  // returns, with every authored field set.
  void Build(const std::function<void()>& fn);

  // Removal: handles test false at once, hooks and freeing happen at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // ---- Lookups across the active scene and the survivors ----
  GameObject* Find(const std::string& path, bool includeInactive = false) const;
  GameObject* FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return survivors_->FindObjectOfType<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    active_->CollectObjectsOfType<T>(out, includeInactive);
    survivors_->CollectObjectsOfType<T>(out, includeInactive);
    return out;
  }

  // ---- Systems ----
  // The system of type T, created on first use. Components ask every frame: a look-up is an
  // index into a table, each system type having its own slot.
  template <class T>
  T& system() {
    const std::size_t slot = SystemSlot<T>();
    if (slot < systemSlots_.size() && systemSlots_[slot])
      return static_cast<T&>(*systemSlots_[slot]);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1);
    systemSlots_[slot] = &ref;
    systemOrder_.push_back(&ref);
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
  }

  // ---- Services ----
  PreferenceStore& prefs();
  // The engine does not own the store; it must outlive the engine.
  void SetPrefs(PreferenceStore* store) { prefs_ = store; }
  Random& random() { return random_; }
  Application& application() { return application_; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;

  static std::size_t NextSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
    std::vector<std::string> aliases;
  };

  int IndexOf(const std::string& name) const;
  void SwitchTo(int buildIndex);
  void EndScene(Scene& scene);
  void RunPendingAwake();
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void ObjectActivationChanged(const std::vector<GameObject*>& changed);
  void ComponentAdded(Component& c);
  void RunPendingStarts();
  void JoinTickers(std::vector<Component*>& started);
  void RunTicks(std::vector<Component*>& tickers, Component::Tick tick);
  void RunPhysicsTicks();
  void ProcessRemovals();
  void AdvanceAsyncLoad();
  void MoveToScene(GameObject& root, Scene& to);
  bool ValidIndex(int buildIndex) const;
  void DropDeadReferences();

  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  bool RoutineRunning(RoutineId id) const;
  void AddDelayedCall(Component& owner, std::function<void()> call, float delay, float interval);
  void CancelDelayedCalls(const Component& owner);
  bool HasDelayedCalls(const Component& owner) const;

  EngineOptions options_;
  Time time_;
  double physicsAccumulator_ = 0;
  Random random_;
  Application application_;
  PreferenceStore* prefs_ = nullptr;
  std::unique_ptr<PreferenceStore> ownPrefs_;

  std::vector<SceneEntry> buildList_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> active_;
  int pendingSwitch_ = -1;
  std::shared_ptr<SceneLoad> asyncLoad_;
  int asyncIndex_ = -1;
  int asyncFrames_ = 0;

  int buildDepth_ = 0;
  std::vector<Handle<Component>> pendingAwake_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_, startWaiting_, justStarted_;  // RunPendingStarts' own
  // Started components, in the order they were added; each pass drops those without its hook.
  std::vector<Component*> fixedTickers_, frameTickers_, lateTickers_;
  std::uint32_t componentsAdded_ = 0;
  std::vector<GameObject*> removedObjects_;
  std::vector<Component*> removedComponents_;

  RoutineScheduler scheduler_{time_};

  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in the order they were made
  std::vector<EngineSystem*> systemOrder_;              // the same, for the frame's passes
  std::vector<EngineSystem*> systemSlots_;              // by type's slot; null: not made
  Engine* previous_ = nullptr;
};

}  // namespace platform
