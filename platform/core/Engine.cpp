/*
 * Runs the game frame by frame and carries components through their life. A component added to an
 * active object is activated at once, or after the batch while Build is running; Awake queues it
 * in pendingStart_, and Start lets it join the tick lists. Destroy only flags and queues, and
 * ProcessRemovals later runs the closing hooks and frees the memory. The lists hold raw pointers,
 * so DropDeadReferences has to run before that memory goes. Removals and requested scene switches
 * wait for the end of Step, when no tick pass is walking the lists.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Newest engine; older ones are reached through each engine's previous_.
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxPhysicsTicksPerFrame = 10;

}  // namespace

// previous_ takes g_current in the initializer list, before the body overwrites it. Index -1 marks
// both scenes as not coming from the build list.
Engine::Engine(EngineOptions options)
    : options_(options),
      random_(options.seed),
      survivors_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>(*this, "", -1)),
      previous_(g_current) {
  g_current = this;
}

// Both scenes end while the systems still exist, because EndScene calls SceneEnding on each system
// and component hooks may use them. Systems are then freed in reverse order: one requested inside
// another's constructor is stored first, so it outlives the one that asked for it.
Engine::~Engine() {
  ProcessRemovals();
  EndScene(*active_);
  EndScene(*survivors_);
  active_.reset();
  survivors_.reset();
  systemOrder_.clear();
  while (!systems_.empty()) systems_.pop_back();  // the last made first
  systemSlots_.clear();
  if (g_current == this) g_current = previous_;
}

// The counter is shared by the whole process, so a system type has the same slot in every engine.
// An engine's table can therefore have null gaps for types it never made.
std::size_t Engine::NextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Engine& Engine::current() {
  assert(g_current && "No engine exists. Create a platform::Engine first.");
  return *g_current;
}

bool Engine::exists() {
  return g_current != nullptr;
}

// A store given through SetPrefs wins. Otherwise an in-memory store is made on first use and kept;
// its values are not carried over to a store set later.
PreferenceStore& Engine::prefs() {
  if (prefs_) return *prefs_;
  if (!ownPrefs_) ownPrefs_ = PreferenceStore::InMemory();
  return *ownPrefs_;
}

// ---- Frame loop ----

void Engine::Step(float unscaledDelta) {
  // A negative delta, the default argument, selects the headless step; zero is a valid frame in
  // which no time passes.
  float ud = unscaledDelta < 0 ? options_.headlessFrameDelta : unscaledDelta;
  time_.unscaledDeltaTime = ud;
  // With timeScale 0 the scaled clock stands still and no physics time builds up, yet the frame's
  // passes still run.
  time_.deltaTime = ud * time_.timeScale;
  time_.unscaledTime += ud;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  for (EngineSystem* s : systemOrder_) s->BeginFrame();
  RunPendingStarts();
  RunPhysicsTicks();
  // Components that became ready during the physics ticks get Start here, so they can join this
  // frame's Update pass.
  RunPendingStarts();
  RunTicks(frameTickers_, Component::kFrame);
  scheduler_.ResumeFramePhase();
  scheduler_.RunDueCalls();
  RunTicks(lateTickers_, Component::kLate);
  for (EngineSystem* s : systemOrder_) s->FrameEnd(time_.deltaTime);
  for (EngineSystem* s : systemOrder_) s->Render();
  ProcessRemovals();
  // The request is reset before the switch, so a LoadScene call from the new scene's hooks stays
  // pending for the next frame instead of being wiped.
  if (pendingSwitch_ >= 0) SwitchTo(std::exchange(pendingSwitch_, -1));
  AdvanceAsyncLoad();
}

void Engine::RunFrames(long frames) {
  for (long i = 0; i < frames; ++i) Step();
}

void Engine::RunFor(double seconds) {
  // The tolerance saves an extra frame when the summed deltas end a hair below the target. Zero or
  // negative seconds run no frame.
  double end = time_.unscaledTime + seconds - kTimeEpsilon;
  while (time_.unscaledTime < end) Step();
}

// Turns scaled frame time into whole fixed steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 runs two ticks and leaves 0.01 for the next frame.
void Engine::RunPhysicsTicks() {
  physicsAccumulator_ += time_.deltaTime;
  int ticks = 0;
  // The tolerance lets a tick run when rounding leaves the sum just short of a step; the
  // accumulator may then drop below zero by at most that much, which the next frame makes up.
  while (physicsAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
    // Reached only when an eleventh tick is due. With a step of 0.02, a frame of one second
    // simulates 0.2 and discards 0.8; a remainder shorter than a step is kept.
    if (ticks == kMaxPhysicsTicksPerFrame) {
      physicsAccumulator_ = 0;  // a long stall: drop the backlog rather than spiral
      break;
    }
    time_.inPhysicsTick = true;
    time_.fixedTime += time_.fixedDeltaTime;
    RunTicks(fixedTickers_, Component::kFixed);
    for (EngineSystem* s : systemOrder_) s->PhysicsStep(time_.fixedDeltaTime);
    ++time_.physicsTicks;
    scheduler_.ResumePhysicsPhase();
    time_.inPhysicsTick = false;
    physicsAccumulator_ -= time_.fixedDeltaTime;
    ++ticks;
  }
}

void Engine::RunTicks(std::vector<Component*>& tickers, Component::Tick tick) {
  // Components added during the pass tick from the next pass on; those without the hook, or
  // removed, leave the list as the pass goes.
  const std::size_t count = tickers.size();
  // Survivors are moved down in place: from A, B (removed), C, A stays in slot 0, C goes to slot 1
  // and the tail is erased. kept never passes i, so no unvisited entry is overwritten.
  std::size_t kept = 0;
  // Many tickers spread over much memory: the components a few places ahead, and the objects
  // of those a little nearer (the lines their transforms are in), are asked for early, so that
  // their misses overlap.
  constexpr std::size_t kAhead = 32;
  for (std::size_t i = 0; i < count; ++i) {
    // A component is requested 64 places ahead and its object 32 ahead, so the component has had
    // 32 turns to arrive before its object_ is read.
    if (i + 2 * kAhead < count) __builtin_prefetch(tickers[i + 2 * kAhead]);
    if (i + kAhead < count) {
      const char* object = reinterpret_cast<const char*>(tickers[i + kAhead]->object_);
      for (std::size_t line = 0; line < 2 * 64; line += 64) __builtin_prefetch(object + line);
    }
    Component* c = tickers[i];
    // Skipping the copy to kept is what takes the component off this list.
    if (c->removed_ || !(c->ticks_ & tick)) continue;
    // A component that is not ticking now misses the call but keeps its place in the list.
    if (c->ticking()) {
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
    // Tested again because the bit may have been cleared during the call. A component removed by
    // its own hook stays listed until DropDeadReferences or the next pass.
    if (c->ticks_ & tick) tickers[kept++] = c;
  }
  // Only the gap between kept and the original count is erased, so entries appended during the
  // pass survive.
  tickers.erase(tickers.begin() + static_cast<std::ptrdiff_t>(kept),
                tickers.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  // Kept between frames: a disabled component waits here frame after frame.
  startBatch_.clear();
  // After the swap, components queued by Start hooks land in the emptied pendingStart_ and wait
  // for the next call, so this loop's vector does not change under it.
  startBatch_.swap(pendingStart_);
  startWaiting_.clear();
  justStarted_.clear();
  for (Component* c : startBatch_) {
    if (c->removed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      startWaiting_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
    justStarted_.push_back(c);
  }
  // Emptied here because JoinTickers borrows it as its merge buffer.
  startBatch_.clear();
  // Those still waiting go ahead of the ones queued meanwhile, which keeps the older entries
  // first.
  pendingStart_.insert(pendingStart_.begin(), startWaiting_.begin(), startWaiting_.end());
  JoinTickers(justStarted_);
}

// A component joins the tick lists once started: one that never is (the widgets of screens
// not shown, say) costs the passes nothing. The lists stay in the order components were added.
void Engine::JoinTickers(std::vector<Component*>& started) {
  auto added = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  // A Start hook may have removed its own component or another in the batch.
  std::erase_if(started, [](const Component* c) { return c->removed_ || c->ticks_ == 0; });
  if (started.empty()) return;
  if (!std::is_sorted(started.begin(), started.end(), added))
    std::sort(started.begin(), started.end(), added);
  std::vector<Component*>& merged = startBatch_;  // free again by now
  // Each list is rebuilt by a linear merge on order_. A list holding 1 and 4, joined by 2 and 5,
  // becomes 1, 2, 4, 5, even if a component waited disabled for many frames before starting.
  for (auto [tickers, tick] :
       {std::pair{&fixedTickers_, Component::kFixed}, std::pair{&frameTickers_, Component::kFrame},
        std::pair{&lateTickers_, Component::kLate}}) {
    merged.clear();
    merged.reserve(tickers->size() + started.size());
    auto from = tickers->begin();
    for (Component* c : started) {
      if (!(c->ticks_ & tick)) continue;
      for (; from != tickers->end() && (*from)->order_ < c->order_; ++from) merged.push_back(*from);
      merged.push_back(c);
    }
    merged.insert(merged.end(), from, tickers->end());
    // The swap leaves the old list's storage in the buffer, to be reused for the next list.
    tickers->swap(merged);
  }
  merged.clear();
}

// ---- Creation and activation ----

void Engine::Build(const std::function<void()>& fn) {
  // Batches nest, and only the outermost one runs the queue.
  ++buildDepth_;
  fn();
  // The depth is back at 0 before the queue runs, so a component added by an Awake hook is
  // activated at once unless that hook opens a batch of its own.
  if (--buildDepth_ == 0) RunPendingAwake();
}

void Engine::RunPendingAwake() {
  // Hooks may create more components; those join the queue and are handled in turn.
  for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i].get();
    // A component on an inactive object leaves the queue without Awake; ObjectActivationChanged
    // wakes it when the object is first shown.
    if (c && !c->awakened_ && c->gameObject().activeInHierarchy()) ActivateComponent(*c);
  }
  pendingAwake_.clear();
}

void Engine::ComponentAdded(Component& c) {
  // Numbers rise from 1 and are the sort key of the tick lists.
  c.order_ = ++componentsAdded_;
  if (buildDepth_ > 0)
    pendingAwake_.emplace_back(&c);
  else if (c.gameObject().activeInHierarchy())
    ActivateComponent(c);
}

void Engine::ActivateComponent(Component& c) {
  if (c.removed_) return;
  // Awake runs once, even for a disabled component. The flag is set first, so an Awake that hides
  // and shows its own object does not run a second time.
  if (!c.awakened_) {
    c.awakened_ = true;
    c.Awake();
    if (c.removed_) return;  // removed itself, as a surplus singleton does
    // Queued even when disabled; RunPendingStarts holds it until it is active and enabled.
    pendingStart_.push_back(&c);
  }
  // Awake may have hidden its object or disabled itself.
  if (c.live_ || !c.enabled_ || c.removed_ || !c.gameObject().activeInHierarchy()) return;
  c.live_ = true;
  c.OnEnable();
}

// live_ pairs each OnDisable with an earlier OnEnable, so the removal code can call this on any
// component, live or not.
void Engine::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

// All flags in the changed subtree are already final when the first hook runs. The object's state
// is still read again for each component, since a hook may have flipped it.
void Engine::ObjectActivationChanged(const std::vector<GameObject*>& changed) {
  for (GameObject* o : changed) {
    // Copy: hooks may add components to the object.
    std::vector<Component*> components;
    for (auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (c->removed_) continue;
      if (!o->activeInHierarchy_) {
        // Hiding an object ends its routines for good, while its delayed calls are left in place.
        StopRoutines(*c);
        DeactivateComponent(*c);
      } else if (!c->awakened_ && buildDepth_ > 0) {
        // Awake waits for the end of the batch here too, so it sees the fields set by the rest of
        // the builder.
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
  // Only the top object is queued; ProcessRemovals finds everything below it through children_.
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
    // Swapped out so that removals requested by the hooks below form the next round.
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
      // The whole subtree gets OnDisable before the first OnDestroy, so no OnDestroy meets a
      // sibling that is still enabled.
      for (GameObject* o : subtree)
        for (auto& c : o->components_) DeactivateComponent(*c);
      for (GameObject* o : subtree)
        for (auto& c : o->components_)
          if (c->awakened_) c->OnDestroy();
      // Unlinking also prevents double hooks: if a child was destroyed before its parent in the
      // same frame, the parent's walk no longer reaches it.
      if (root->parent_) std::erase(root->parent_->children_, root);
      root->parent_ = nullptr;
      root->transform_.SetParent(nullptr);
    }
    // Must come before the freeing below, since it reads removed_ through the raw pointers.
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
  for (auto* tickers : {&fixedTickers_, &frameTickers_, &lateTickers_})
    std::erase_if(*tickers, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(pendingAwake_, [](const Handle<Component>& h) { return !h; });
}

// ---- Scenes ----

void Engine::AddScene(std::string name, SceneBuilder builder, std::vector<std::string> aliases) {
  buildList_.push_back({std::move(name), std::move(builder), std::move(aliases)});
}

// The first entry whose name or alias matches wins, so a later duplicate can be reached only by
// index.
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
  // The last valid request in a frame wins, and an invalid one leaves an earlier request standing.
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
  // A new request replaces one under way, whose SceneLoad then stops advancing.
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
  // With 6 frames, progress goes 0.15, 0.3 and so on up to 0.9 on the sixth, the call that also
  // switches. The count only paces the bar; the scene is built in one go by SwitchTo.
  asyncLoad_->progress = std::min(0.9f, 0.9f * static_cast<float>(asyncFrames_) / frames);
  if (asyncFrames_ < frames) return;
  // Cleared before the switch, so a hook of the new scene can start another asynchronous load. The
  // local pointer keeps this one alive.
  std::shared_ptr<SceneLoad> load = std::exchange(asyncLoad_, nullptr);
  SwitchTo(asyncIndex_);
  // Set after SwitchTo returns, so isDone means the builder has finished and the Awake hooks it
  // queued have run; Start hooks are still to come.
  load->progress = 1;
  load->isDone = true;
}

void Engine::SwitchTo(int buildIndex) {
  // Settles earlier removals with their own hooks while the old scene is still the active one.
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
  // Entries from the other scene stay queued for the next ProcessRemovals.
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

// Scenes own objects one by one, so each object below the root has to be handed over as well; the
// parent and child links stay as they are.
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

// ---- Timed routines and delayed calls ----

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  return scheduler_.Start(owner, std::move(routine));
}

void Engine::StopRoutine(RoutineId id) {
  scheduler_.Stop(id);
}

void Engine::StopRoutines(const Component& owner) {
  scheduler_.StopAll(owner);
}

bool Engine::RoutineRunning(RoutineId id) const {
  return scheduler_.Running(id);
}

void Engine::AddDelayedCall(Component& owner, std::function<void()> call, float delay,
                            float interval) {
  // Destroy has already cancelled this owner's calls, so a new one must not slip in afterwards.
  if (owner.removed_) return;
  scheduler_.AddCall(owner, std::move(call), delay, interval);
}

void Engine::CancelDelayedCalls(const Component& owner) {
  scheduler_.CancelCalls(owner);
}

bool Engine::HasDelayedCalls(const Component& owner) const {
  return scheduler_.HasCalls(owner);
}

}  // namespace platform
