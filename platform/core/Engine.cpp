#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {

Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxPhysicsTicksPerFrame = 10;

}  // namespace

struct Engine::RoutineRecord {
  Component* owner;
  Routine::handle_type handle;
  std::uint64_t id;
  double deadline = 0;
  long mark = 0;  // frame or physics tick at suspension
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

struct Engine::DelayedCall {
  Component* owner;
  std::function<void()> call;
  double due;
  float interval;  // < 0: once
  bool cancelled = false;
};

Engine::Engine(EngineOptions options)
    : options_(options),
      random_(options.seed),
      survivors_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>(*this, "", -1)),
      previous_(g_current) {
  g_current = this;
}

Engine::~Engine() {
  ProcessRemovals();
  EndScene(*active_);
  EndScene(*survivors_);
  for (auto& r : routines_)
    if (!r->finished) r->handle.destroy();
  routines_.clear();
  active_.reset();
  survivors_.reset();
  systemOrder_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
  assert(g_current && "No engine exists. Create a platform::Engine first.");
  return *g_current;
}

bool Engine::exists() {
  return g_current != nullptr;
}

PreferenceStore& Engine::prefs() {
  if (prefs_) return *prefs_;
  if (!ownPrefs_) ownPrefs_ = PreferenceStore::InMemory();
  return *ownPrefs_;
}

// ---- Frame loop ----

void Engine::Step(float unscaledDelta) {
  float ud = unscaledDelta < 0 ? options_.headlessFrameDelta : unscaledDelta;
  time_.unscaledDeltaTime = ud;
  time_.deltaTime = ud * time_.timeScale;
  time_.unscaledTime += ud;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  for (EngineSystem* s : systemOrder_) s->BeginFrame();
  RunPendingStarts();
  RunPhysicsTicks();
  RunPendingStarts();
  RunTicks(Component::kFrame);
  ResumeRoutines(false);
  RunDelayedCalls();
  RunTicks(Component::kLate);
  for (EngineSystem* s : systemOrder_) s->FrameEnd(time_.deltaTime);
  for (EngineSystem* s : systemOrder_) s->Render();
  ProcessRemovals();
  if (pendingSwitch_ >= 0) SwitchTo(std::exchange(pendingSwitch_, -1));
  AdvanceAsyncLoad();
}

void Engine::RunFrames(long frames) {
  for (long i = 0; i < frames; ++i) Step();
}

void Engine::RunFor(double seconds) {
  double end = time_.unscaledTime + seconds - kTimeEpsilon;
  while (time_.unscaledTime < end) Step();
}

void Engine::RunPhysicsTicks() {
  physicsAccumulator_ += time_.deltaTime;
  int ticks = 0;
  while (physicsAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
    if (ticks == kMaxPhysicsTicksPerFrame) {
      physicsAccumulator_ = 0;  // a long stall: drop the backlog rather than spiral
      break;
    }
    time_.inPhysicsTick = true;
    time_.fixedTime += time_.fixedDeltaTime;
    RunTicks(Component::kFixed);
    for (EngineSystem* s : systemOrder_) s->PhysicsStep(time_.fixedDeltaTime);
    ++time_.physicsTicks;
    ResumeRoutines(true);
    time_.inPhysicsTick = false;
    physicsAccumulator_ -= time_.fixedDeltaTime;
    ++ticks;
  }
}

void Engine::RunTicks(Component::Tick tick) {
  // Components added during the pass tick from the next pass on.
  const std::size_t count = tickers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = tickers_[i];
    if (!(c->ticks_ & tick) || !c->started_ || !c->isActiveAndEnabled()) continue;
    switch (tick) {
      case Component::kFixed:
        c->FixedUpdate();
        break;
      case Component::kFrame:
        c->Update();
        break;
      case Component::kLate:
        c->LateUpdate();
        break;
    }
  }
}

void Engine::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Component*> batch;
  batch.swap(pendingStart_);
  std::vector<Component*> waiting;
  for (Component* c : batch) {
    if (c->removed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
}

// ---- Creation and activation ----

void Engine::Build(const std::function<void()>& fn) {
  ++buildDepth_;
  fn();
  if (--buildDepth_ == 0) RunPendingAwake();
}

void Engine::RunPendingAwake() {
  // Hooks may create more components; those join the queue and are handled in turn.
  for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i].get();
    if (c && !c->awakened_ && c->gameObject().activeInHierarchy()) ActivateComponent(*c);
  }
  pendingAwake_.clear();
}

void Engine::ComponentAdded(Component& c) {
  tickers_.push_back(&c);
  if (buildDepth_ > 0)
    pendingAwake_.emplace_back(&c);
  else if (c.gameObject().activeInHierarchy())
    ActivateComponent(c);
}

void Engine::ActivateComponent(Component& c) {
  if (c.removed_) return;
  if (!c.awakened_) {
    c.awakened_ = true;
    c.Awake();
    if (c.removed_) return;  // removed itself, as a surplus singleton does
    pendingStart_.push_back(&c);
  }
  // Awake may have hidden its object or disabled itself.
  if (c.live_ || !c.enabled_ || c.removed_ || !c.gameObject().activeInHierarchy()) return;
  c.live_ = true;
  c.OnEnable();
}

void Engine::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

void Engine::ObjectActivationChanged(const std::vector<GameObject*>& changed) {
  for (GameObject* o : changed) {
    // Copy: hooks may add components to the object.
    std::vector<Component*> components;
    for (auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (c->removed_) continue;
      if (!o->activeInHierarchy_) {
        StopRoutines(*c);
        DeactivateComponent(*c);
      } else if (!c->awakened_ && buildDepth_ > 0) {
        pendingAwake_.emplace_back(c);
      } else if (!c->awakened_ || c->enabled_) {
        ActivateComponent(*c);
      }
      if (o->removed_) break;
    }
  }
}

// ---- Removal ----

void Engine::Destroy(GameObject& object) {
  if (object.removed_) return;
  object.MarkRemoved();
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) {
      StopRoutines(*c);
      CancelDelayedCalls(*c);
    }
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
  removedObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.removed_) return;
  component.removed_ = true;
  component.Expire();
  StopRoutines(component);
  CancelDelayedCalls(component);
  removedComponents_.push_back(&component);
}

void Engine::ProcessRemovals() {
  // Removal hooks may remove more; keep going until nothing is left.
  while (!removedObjects_.empty() || !removedComponents_.empty()) {
    std::vector<GameObject*> objects;
    objects.swap(removedObjects_);
    std::vector<Component*> components;
    components.swap(removedComponents_);

    for (Component* c : components) {
      if (c->object_->removed_) continue;  // goes with its object
      DeactivateComponent(*c);
      if (c->awakened_) c->OnDestroy();
    }
    for (GameObject* root : objects) {
      std::vector<GameObject*> subtree{root};
      for (std::size_t i = 0; i < subtree.size(); ++i)
        subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
      for (GameObject* o : subtree)
        for (auto& c : o->components_) DeactivateComponent(*c);
      for (GameObject* o : subtree)
        for (auto& c : o->components_)
          if (c->awakened_) c->OnDestroy();
      if (root->parent_) std::erase(root->parent_->children_, root);
      root->parent_ = nullptr;
      root->transform_.MarkStale();
    }
    DropDeadReferences();
    for (Component* c : components) {
      if (c->object_->removed_) continue;
      std::erase_if(c->object_->components_, [&](const auto& owned) { return owned.get() == c; });
    }
    active_->FreeRemoved();
    survivors_->FreeRemoved();
  }
}

void Engine::DropDeadReferences() {
  auto dead = [](const Component* c) { return c->removed_; };
  std::erase_if(tickers_, [&](Component* c) { return dead(c) || c->ticks_ == 0; });
  std::erase_if(pendingStart_, dead);
  std::erase_if(pendingAwake_, [](const Handle<Component>& h) { return !h; });
  std::erase_if(routines_, [](const auto& r) { return r->finished; });
  std::erase_if(delayedCalls_, [](const auto& d) { return d->cancelled; });
}

// ---- Scenes ----

void Engine::AddScene(std::string name, SceneBuilder builder, std::vector<std::string> aliases) {
  buildList_.push_back({std::move(name), std::move(builder), std::move(aliases)});
}

int Engine::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    const SceneEntry& e = buildList_[i];
    if (e.name == name || std::ranges::find(e.aliases, name) != e.aliases.end())
      return static_cast<int>(i);
  }
  return -1;
}

bool Engine::ValidIndex(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < sceneCount()) return true;
  Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
  return false;
}

void Engine::LoadScene(int buildIndex) {
  if (ValidIndex(buildIndex)) pendingSwitch_ = buildIndex;
}

void Engine::LoadScene(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return;
  }
  LoadScene(index);
}

void Engine::LoadSceneNow(int buildIndex) {
  if (ValidIndex(buildIndex)) SwitchTo(buildIndex);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  if (!ValidIndex(buildIndex)) return nullptr;
  asyncLoad_ = std::make_shared<SceneLoad>();
  asyncLoad_->sceneName = buildList_[buildIndex].name;
  asyncIndex_ = buildIndex;
  asyncFrames_ = 0;
  return asyncLoad_;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

void Engine::AdvanceAsyncLoad() {
  if (!asyncLoad_) return;
  ++asyncFrames_;
  int frames = std::max(1, options_.asyncLoadFrames);
  asyncLoad_->progress = std::min(0.9f, 0.9f * static_cast<float>(asyncFrames_) / frames);
  if (asyncFrames_ < frames) return;
  std::shared_ptr<SceneLoad> load = std::exchange(asyncLoad_, nullptr);
  SwitchTo(asyncIndex_);
  load->progress = 1;
  load->isDone = true;
}

void Engine::SwitchTo(int buildIndex) {
  ProcessRemovals();
  EndScene(*active_);
  const SceneEntry& entry = buildList_[buildIndex];
  active_ = std::make_unique<Scene>(*this, entry.name, buildIndex);
  Build([&] { entry.builder(*active_); });
}

void Engine::EndScene(Scene& scene) {
  for (EngineSystem* s : systemOrder_) s->SceneEnding(scene);
  // Every handle into the scene dies before any hook runs.
  for (auto& o : scene.objects_) {
    o->MarkRemoved();
    for (auto& c : o->components_) {
      StopRoutines(*c);
      CancelDelayedCalls(*c);
    }
  }
  for (auto& o : scene.objects_)
    for (auto& c : o->components_) DeactivateComponent(*c);
  for (auto& o : scene.objects_)
    for (auto& c : o->components_)
      if (c->awakened_) c->OnDestroy();
  // Removals asked for by those hooks inside this scene are settled by freeing it.
  auto inScene = [&](const GameObject* o) { return &o->scene() == &scene; };
  std::erase_if(removedObjects_, inScene);
  std::erase_if(removedComponents_, [&](Component* c) { return inScene(c->object_); });
  DropDeadReferences();
  scene.objects_.clear();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  if (root->parent()) {
    Log::Warning("Only root objects survive scene loads; keeping the root of '" + object.name() +
                 "'");
    while (root->parent()) root = root->parent();
  }
  if (&root->scene() != survivors_.get()) MoveToScene(*root, *survivors_);
}

void Engine::MoveToScene(GameObject& root, Scene& to) {
  std::vector<GameObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  for (GameObject* o : subtree)
    if (auto owned = o->scene_->Take(o)) to.Adopt(std::move(owned));
}

GameObject* Engine::Find(const std::string& path, bool includeInactive) const {
  if (GameObject* o = active_->Find(path, includeInactive)) return o;
  return survivors_->Find(path, includeInactive);
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (const Scene* s : {active_.get(), survivors_.get()})
    for (const auto& o : s->objects())
      if (!o->removed() && o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

// ---- Timed routines ----

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  auto record = std::make_unique<RoutineRecord>();
  record->owner = &owner;
  record->handle = routine.Release();
  record->id = nextRoutineId_++;
  RoutineRecord& r = *record;
  routines_.push_back(std::move(record));
  ResumeOne(r);
  return RoutineId{r.id};
}

void Engine::ResumeOne(RoutineRecord& r) {
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.stopped || r.handle.done()) {
    r.handle.destroy();
    r.finished = true;
    return;
  }
  Wait& w = r.handle.promise().wait;
  switch (w.kind) {
    case Wait::Kind::Scaled:
      r.deadline = time_.time + w.seconds;
      break;
    case Wait::Kind::Unscaled:
      r.deadline = time_.unscaledTime + w.seconds;
      break;
    case Wait::Kind::NextFrame:
      r.mark = time_.frameCount;
      break;
    case Wait::Kind::NextPhysicsTick:
      r.mark = time_.physicsTicks;
      break;
    case Wait::Kind::Until:
    case Wait::Kind::Resume:
      break;
  }
}

void Engine::ResumeRoutines(bool physicsPhase) {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.finished || r.running) continue;
    const Wait& w = r.handle.promise().wait;
    bool due = false;
    switch (w.kind) {
      case Wait::Kind::Scaled:
        due = !physicsPhase && time_.time + kTimeEpsilon >= r.deadline;
        break;
      case Wait::Kind::Unscaled:
        due = !physicsPhase && time_.unscaledTime + kTimeEpsilon >= r.deadline;
        break;
      case Wait::Kind::NextFrame:
        due = !physicsPhase && time_.frameCount > r.mark;
        break;
      case Wait::Kind::NextPhysicsTick:
        due = physicsPhase && time_.physicsTicks > r.mark;
        break;
      case Wait::Kind::Until:
        due = !physicsPhase && (!w.until || w.until());
        break;
      case Wait::Kind::Resume:
        due = !physicsPhase;
        break;
    }
    if (due) ResumeOne(r);
  }
  // Routines that ended are dropped now: a blinker or a parking count starts one per tick.
  std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

void Engine::StopRecord(RoutineRecord& r) {
  if (r.finished) return;
  if (r.running) {
    r.stopped = true;  // it is running now: ends at its next wait
    return;
  }
  r.handle.destroy();
  r.finished = true;
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id.value) StopRecord(*r);
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) StopRecord(*r);
}

bool Engine::RoutineRunning(RoutineId id) const {
  for (const auto& r : routines_)
    if (r->id == id.value) return !r->finished && !r->stopped;
  return false;
}

// ---- Delayed calls ----

void Engine::AddDelayedCall(Component& owner, std::function<void()> call, float delay,
                            float interval) {
  if (owner.removed_) return;
  delayedCalls_.push_back(std::make_unique<DelayedCall>(
      DelayedCall{&owner, std::move(call), time_.time + delay, interval}));
}

void Engine::RunDelayedCalls() {
  const std::size_t count = delayedCalls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    DelayedCall& d = *delayedCalls_[i];
    if (d.cancelled || d.owner->removed_ || time_.time + kTimeEpsilon < d.due) continue;
    if (d.interval < 0)
      d.cancelled = true;
    else
      d.due += std::max(d.interval, 1e-4f);
    auto call = d.call;  // the call may cancel itself
    call();
  }
  std::erase_if(delayedCalls_, [](const auto& d) { return d->cancelled; });
}

void Engine::CancelDelayedCalls(const Component& owner) {
  for (auto& d : delayedCalls_)
    if (d->owner == &owner) d->cancelled = true;
}

bool Engine::HasDelayedCalls(const Component& owner) const {
  return std::ranges::any_of(delayedCalls_,
                             [&](const auto& d) { return d->owner == &owner && !d->cancelled; });
}

}  // namespace platform
