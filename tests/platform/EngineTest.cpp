// The engine rules that game components rely on: hooks, handles, time, routines, scenes.
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace platform;

namespace {

// Records its hooks into a shared journal.
struct Probe : Component {
  // Borrowed from the test, not owned. While it is null, Note drops what it is given, so a Probe
  // can serve for its counters or label alone.
  std::vector<std::string>* journal = nullptr;
  std::string label = "probe";
  int updates = 0;
  int fixedUpdates = 0;
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Only the first frame tick is noted, so the journal compares equal however many frames run;
    // the counter carries the rest.
    if (updates++ == 0) Note("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// A component that keeps the first instance and removes later copies, as survivors do.
struct Keeper : Component {
  // Static, so it outlasts each test's engine and must be reset before use. As a handle it tests
  // false once its component is gone, which lets a new Keeper take over.
  static Handle<Keeper> instance;
  void Awake() override {
    if (instance) {
      // A later copy finds the survivor here, removes its own object and returns before it can
      // overwrite the instance.
      engine().Destroy(gameObject());
      return;
    }
    instance = this;
    // Without this the first Keeper would end with its scene, the handle would test false, and the
    // next scene's copy would take its place.
    engine().DontDestroyOnLoad(gameObject());
  }
};
Handle<Keeper> Keeper::instance;

// Each routine adds its event after its last wait, so the order of events is the order in which
// the routines finished. One that is stopped early leaves no event.
struct Waiter : Component {
  std::vector<std::string> events;
  Routine Scaled(float s) {
    co_await WaitForSeconds(s);
    events.push_back("scaled");
  }
  Routine Unscaled(float s) {
    co_await WaitForSecondsRealtime(s);
    events.push_back("unscaled");
  }
  Routine Ticks(int n) {
    // Waits for one physics tick at a time, so n ticks must pass before the event. With n of 0 it
    // would finish without waiting.
    for (int i = 0; i < n; ++i) co_await NextPhysicsTick();
    events.push_back("ticks");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame();
    events.push_back("frames");
  }
};

class EngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, whose end still runs hooks
  Engine engine;
  GameObject& Make(const std::string& name) { return engine.activeScene().CreateObject(name); }
};

TEST_F(EngineTest, HookOrderAndStartOnceBeforeFirstFrameTick) {
  engine.Build([&] {
    auto& probe = Make("a").AddComponent<Probe>();
    probe.journal = &journal;  // authored after creation, yet in place before Awake
  });
  // Start is absent because no frame has run yet; Build by itself brings Awake and OnEnable.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
  engine.RunFrames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "probe:Start",
                                               "probe:Update"}));
  auto* probe = engine.FindObjectOfType<Probe>();
  EXPECT_EQ(probe->updates, 3);
}

TEST_F(EngineTest, InactiveObjectAwakensOnFirstActivation) {
  GameObject* obj = nullptr;
  engine.Build([&] {
    obj = &Make("a");
    obj->AddComponent<Probe>().journal = &journal;
    obj->SetActive(false);
  });
  // Frames pass while the object is hidden, to show that its hooks wait for activation and not
  // just for the first frame.
  engine.RunFrames(2);
  EXPECT_TRUE(journal.empty());
  obj->SetActive(true);
  engine.Step();
  // Hiding it again before the comparison puts OnDisable in the same journal, so one check covers
  // the whole order from Awake on.
  obj->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "probe:Start",
                                               "probe:Update", "probe:OnDisable"}));
}

TEST_F(EngineTest, AwakeThatHidesItsObjectGetsNoEnableHooksUntilShown) {
  // Notes its Awake first and then hides its own object, so the OnEnable that would normally
  // follow has to be held back, and no OnDisable may appear for an enable that never happened.
  struct Hider : Probe {
    void Awake() override {
      Probe::Awake();
      gameObject().SetActive(false);
    }
  };
  Hider* hider = nullptr;
  engine.Build([&] {
    hider = &Make("window").AddComponent<Hider>();
    hider->journal = &journal;
  });
  EXPECT_EQ(journal, std::vector<std::string>{"probe:Awake"});
  // Showing the object must not run Awake a second time, or Hider would hide itself again. No
  // frame runs in this test, so the journal holds no Start either.
  hider->gameObject().SetActive(true);
  hider->SetEnabled(false);
  // Disabling what is already disabled is no change, so the journal gets one OnDisable and not
  // two.
  hider->SetEnabled(false);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "probe:OnDisable"}));
}

TEST_F(EngineTest, HandlesTestFalseAfterRemovalAndSceneEnd) {
  engine.AddScene("one", [](Scene& s) { s.CreateObject("x").AddComponent<Probe>(); });
  engine.AddScene("two", [](Scene& s) { s.CreateObject("y"); });
  // Scenes are numbered in the order they were added, so 0 is "one".
  engine.LoadSceneNow(0);
  Handle<Probe> probe = engine.FindObjectOfType<Probe>();
  Handle<GameObject> object = &probe->gameObject();
  GameObject& child = engine.activeScene().CreateObject("child", object.get());
  Handle<GameObject> childHandle = child;
  ASSERT_TRUE(probe && object && childHandle);

  // The handles to the object, its component and its child must all test false at once, before the
  // next step.
  engine.Destroy(*object);
  EXPECT_FALSE(object);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(childHandle);
  engine.Step();
  // The second argument also finds inactive objects, so a null result means the object is gone and
  // not merely hidden.
  EXPECT_EQ(engine.Find("x", true), nullptr);

  // Loading the same scene again runs its builder anew and yields a fresh Probe; the old handle
  // does not come back to life.
  engine.LoadSceneNow(0);
  Handle<Probe> again = engine.FindObjectOfType<Probe>();
  ASSERT_TRUE(again);
  engine.LoadScene("two");
  EXPECT_TRUE(again);  // replaced only at the frame boundary
  engine.Step();
  EXPECT_FALSE(again);
  EXPECT_EQ(engine.activeScene().name(), "two");
}

TEST_F(EngineTest, SurvivorsSurviveAndLaterDuplicatesRemoveThemselves) {
  // Clears whatever an earlier engine in this process left in the static handle, so that the first
  // Keeper here is taken as the original.
  Keeper::instance.reset();
  engine.AddScene("menu", [](Scene& s) { s.CreateObject("keeper").AddComponent<Keeper>(); });
  engine.AddScene("play", [](Scene& s) { s.CreateObject("keeper").AddComponent<Keeper>(); });
  engine.LoadSceneNow(0);
  Handle<Keeper> first = Keeper::instance;
  ASSERT_TRUE(first);
  for (int i = 0; i < 3; ++i) {
    // For i of 0, 1 and 2 this loads play, menu and play. Each load builds another Keeper, which
    // has to meet the survivor and go.
    engine.LoadScene(i % 2 ? "menu" : "play");
    // The scene is replaced at a frame boundary, so frames must run before the next load; the
    // second leaves time for the duplicate's removal.
    engine.RunFrames(2);
  }
  EXPECT_TRUE(first);
  EXPECT_EQ(Keeper::instance, first);
  // Four Keepers were built in all, one by the first load and three by the loop, and one is left.
  EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(EngineTest, TimeScaleZeroHoldsScaledWaitsAndPhysicsButNotUnscaledWaits) {
  Waiter* w = nullptr;
  Probe* probe = nullptr;
  engine.Build([&] {
    w = &Make("w").AddComponent<Waiter>();
    probe = &Make("p").AddComponent<Probe>();
  });
  engine.Step();
  w->StartCoroutine(w->Scaled(0.5f));
  w->StartCoroutine(w->Unscaled(0.5f));
  w->StartCoroutine(w->Ticks(3));
  engine.time().timeScale = 0;
  int ticksBefore = probe->fixedUpdates;
  // Two unscaled seconds are well past the 0.5 s realtime wait, while scaled time and the physics
  // ticks stand still.
  engine.RunFor(2.0);
  EXPECT_EQ(w->events, std::vector<std::string>{"unscaled"});
  EXPECT_EQ(probe->fixedUpdates, ticksBefore);

  engine.time().timeScale = 1;
  // Three ticks at 50 a second take 0.06 s, so the tick routine finishes well before the 0.5 s
  // scaled wait, whose time starts to count only now.
  engine.RunFor(0.6);
  EXPECT_EQ(w->events, (std::vector<std::string>{"unscaled", "ticks", "scaled"}));
  // 0.6 s at 50 ticks a second.
  EXPECT_NEAR(probe->fixedUpdates - ticksBefore, 30, 1);
}

TEST_F(EngineTest, RoutinesEndWithStopDeactivationAndRemovalButDelayedCallsStay) {
  Waiter* w = nullptr;
  engine.Build([&] { w = &Make("w").AddComponent<Waiter>(); });
  int delayed = 0;
  int repeated = 0;
  w->Invoke([&] { ++delayed; }, 1.0f);
  w->InvokeRepeating([&] { ++repeated; }, 0.5f, 0.5f);
  RoutineId frames = w->StartCoroutine(w->Frames(2));
  w->StartCoroutine(w->Scaled(0.5f));
  EXPECT_TRUE(w->IsRunning(frames));
  // Stops one routine by its id first, so its effect can be checked before the call below stops
  // the other one as well.
  w->StopCoroutine(frames);
  EXPECT_FALSE(w->IsRunning(frames));
  w->StopAllCoroutines();
  // The delayed call is due at 1.0 s and the repeating one at 0.5 and 1.0 s, which gives the
  // counts 1 and 2. The extra 0.05 s keeps the result clear of rounding at the last frame.
  engine.RunFor(1.05);
  EXPECT_TRUE(w->events.empty());
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(repeated, 2);

  w->StartCoroutine(w->Scaled(0.1f));
  // Hiding the object ends the routine for good; showing it again in the same frame does not
  // resume it.
  w->gameObject().SetActive(false);
  w->gameObject().SetActive(true);
  // Takes the clock to about 1.55 s, past the third repeat at 1.5 s.
  engine.RunFor(0.5);
  EXPECT_TRUE(w->events.empty());
  EXPECT_EQ(repeated, 3);  // deactivation does not cancel repeating calls

  Handle<Waiter> handle = w;
  w->StartCoroutine(w->Scaled(0.1f));
  // Removal, unlike deactivation, also cancels the repeating call. The run below passes its next
  // due time of 2.0 s, and the count stays at 3.
  engine.Destroy(w->gameObject());
  engine.RunFor(0.5);
  EXPECT_FALSE(handle);
  EXPECT_EQ(repeated, 3);
}

TEST_F(EngineTest, RoutineMayStopAllRoutinesOfItsOwnComponent) {
  struct SelfStopper : Component {
    int steps = 0;
    // The routine stops itself while its own body is running. A coroutine may be destroyed only
    // while it is suspended, so the stop has to take effect at the next co_await: the call
    // returns, the body goes on to that wait and never resumes, which leaves steps at 1.
    Routine Run() {
      ++steps;
      StopAllCoroutines();
      co_await NextFrame();
      ++steps;  // never reached
    }
  };
  SelfStopper* s = nullptr;
  engine.Build([&] { s = &Make("s").AddComponent<SelfStopper>(); });
  RoutineId id = s->StartCoroutine(s->Run());
  engine.RunFrames(3);
  EXPECT_EQ(s->steps, 1);
  EXPECT_FALSE(s->IsRunning(id));
}

// Waits that come due in one long frame resume earliest deadline first, scaled before
// unscaled, next-frame waits last; delayed calls go in the order they are due.
TEST_F(EngineTest, WaitsDueInOneFrameResumeInDeadlineOrder) {
  struct Racer : Component {
    std::vector<std::string>* journal = nullptr;
    // The name is taken by value because a coroutine copies its parameters into its frame. A
    // reference to the temporary string made at the call would dangle once the routine had waited.
    Routine After(float s, std::string name, bool scaled) {
      if (scaled)
        co_await WaitForSeconds(s);
      else
        co_await WaitForSecondsRealtime(s);
      journal->push_back(name);
    }
    Routine Frame() {
      co_await NextFrame();
      journal->push_back("frame");
    }
  };
  Racer* r = nullptr;
  engine.Build([&] { r = &Make("r").AddComponent<Racer>(); });
  r->journal = &journal;
  // Started first yet expected after the other routines, so the order of starting cannot produce
  // the expected result by itself.
  r->StartCoroutine(r->Frame());
  r->StartCoroutine(r->After(0.3f, "scaled 0.3", true));
  r->StartCoroutine(r->After(0.1f, "unscaled 0.1", false));
  r->StartCoroutine(r->After(0.1f, "scaled 0.1", true));
  r->StartCoroutine(r->After(0.2f, "scaled 0.2", true));
  // Has the same deadline as the earlier scaled 0.1 wait; such ties resume in the order they were
  // started.
  r->StartCoroutine(r->After(0.1f, "scaled 0.1 again", true));
  // Registered in reverse of their due times, so that running them in order of registration would
  // fail.
  r->Invoke([&] { journal.push_back("call 0.4"); }, 0.4f);
  r->Invoke([&] { journal.push_back("call 0.2"); }, 0.2f);
  // One frame of 0.5 s passes every deadline at once, the latest being 0.4 s, so the order of
  // resuming rests on the engine's sorting and not on separate frames.
  engine.Step(0.5f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"scaled 0.1", "scaled 0.1 again", "scaled 0.2", "scaled 0.3",
                                      "unscaled 0.1", "frame", "call 0.2", "call 0.4"}));
}

// A routine resumed in a phase may stop one due later in the same phase (it stays stopped),
// and one it starts there waits for the next phase; many stopped long waits disturb nothing.
TEST_F(EngineTest, RoutineStoppedMidPhaseStaysStoppedAndStoppedLongWaitsDisturbNothing) {
  // First and Second wait 0.1 and 0.2 s, so a step of 0.25 s makes both due in one phase, with
  // First resumed ahead of the other.
  struct Pair : Component {
    std::vector<std::string> events;
    RoutineId second;
    Routine First() {
      co_await WaitForSeconds(0.1f);
      events.push_back("first");
      // Second is already due when this runs, so the engine must notice the stop before it resumes
      // it; otherwise "second" would be recorded too.
      StopCoroutine(second);
      // Late waits for zero seconds and so is due at once. It must still be left for the next
      // step, or a routine that starts another like this could keep a phase from ending.
      StartCoroutine(Late());
    }
    Routine Second() {
      co_await WaitForSeconds(0.2f);
      events.push_back("second");
    }
    Routine Late() {
      co_await WaitForSeconds(0);
      events.push_back("late");
    }
    Routine Long() { co_await WaitForSeconds(100); }
  };
  Pair* p = nullptr;
  engine.Build([&] { p = &Make("p").AddComponent<Pair>(); });
  p->StartCoroutine(p->First());
  p->second = p->StartCoroutine(p->Second());
  engine.Step(0.25f);
  EXPECT_EQ(p->events, std::vector<std::string>{"first"});
  EXPECT_FALSE(p->IsRunning(p->second));
  engine.Step();
  EXPECT_EQ(p->events, (std::vector<std::string>{"first", "late"}));

  // Each of these is stopped long before its 100 s are up, which leaves the engine with 500 waits
  // that no longer belong to a running routine.
  for (int i = 0; i < 500; ++i) p->StopCoroutine(p->StartCoroutine(p->Long()));
  // Stays running among the stopped ones, to show that discarding those does not take a live wait
  // along. The 0.2 s wait below must likewise come due on time.
  RoutineId last = p->StartCoroutine(p->Long());
  p->second = p->StartCoroutine(p->Second());
  engine.RunFor(0.3);
  EXPECT_EQ(p->events.back(), "second");
  EXPECT_TRUE(p->IsRunning(last));
  // A routine that ran to its end counts as not running, just like one that was stopped.
  EXPECT_FALSE(p->IsRunning(p->second));
}

TEST_F(EngineTest, AsyncLoadReportsProgressAndSwitchesAtFrameBoundary) {
  engine.AddScene("menu", [](Scene& s) { s.CreateObject("menuRoot"); });
  engine.AddScene("Gameplay", [](Scene& s) { s.CreateObject("level"); });
  engine.LoadSceneNow(0);
  auto load = engine.LoadSceneAsync("Gameplay");
  ASSERT_TRUE(load);
  std::vector<float> progress;
  // The old scene must still be active before each step. The step that sets isDone is also the one
  // that switches, so the new scene is checked after the loop.
  while (!load->isDone) {
    EXPECT_EQ(engine.activeScene().name(), "menu");
    engine.Step();
    progress.push_back(load->progress);
  }
  // One value is recorded per step, so a load takes exactly the configured number of frames.
  EXPECT_EQ(static_cast<int>(progress.size()), engine.options().asyncLoadFrames);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // The first value must be below 0.9 and the last equal to 1, so this test needs asyncLoadFrames
  // to be at least 2.
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(engine.activeScene().name(), "Gameplay");
  EXPECT_NE(engine.Find("level"), nullptr);
  EXPECT_EQ(engine.Find("menuRoot"), nullptr);
}

TEST_F(EngineTest, UnknownSceneIsOneErrorAndNoSwitch) {
  CaptureLog log;
  // The last argument lists further names the scene can be loaded by. The load by "MainMenu" below
  // therefore adds no error, and the scene still reports "menu" as its name.
  engine.AddScene("menu", [](Scene& s) { s.CreateObject("m"); }, {"MainMenu"});
  engine.LoadSceneNow(0);
  // An unknown name yields null in place of a load object, so callers have to test the result
  // before they read its progress.
  EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
  engine.LoadScene("MainMenu");
  engine.Step();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(engine.activeScene().name(), "menu");
}

TEST_F(EngineTest, LookupsOwnObjectParentChainTypeAndPath) {
  engine.Build([&] {
    GameObject& root = Make("Canvas");
    GameObject& panel = engine.activeScene().CreateObject("Panel", &root);
    GameObject& button = engine.activeScene().CreateObject("Play", &panel);
    root.AddComponent<Probe>().label = "root";
    button.AddComponent<Waiter>();
    // Hides Play along with its parent although Play's own active state is not touched; the
    // lookups below must take the whole chain into account.
    panel.SetActive(false);
  });
  EXPECT_EQ(engine.Find("Canvas/Panel/Play"), nullptr);  // inactive
  GameObject* play = engine.Find("Canvas/Panel/Play", true);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->path(), "Canvas/Panel/Play");
  EXPECT_NE(play->GetComponent<Waiter>(), nullptr);
  // GetComponent looks at the object itself and does not climb. The parent search on the next line
  // finds the Probe on Canvas, passing through the inactive Panel.
  EXPECT_EQ(play->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(play->GetComponentInParent<Probe>()->label, "root");
  EXPECT_EQ(engine.FindObjectOfType<Waiter>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Waiter>(true), nullptr);
}

TEST(TransformTest, WorldPoseFollowsParentChain) {
  Engine engine;
  GameObject& parent = engine.activeScene().CreateObject("bus");
  GameObject& seat = engine.activeScene().CreateObject("seat", &parent);
  parent.transform().SetPosition({10, 0, 0});
  // A quarter turn about y carries local +z to world +x. The seat's local (0, 0, 2) becomes (2, 0,
  // 0), and with the parent at x = 10 it stands at x = 12, z = 0.
  parent.transform().SetRotation(Quat::Euler(0, 90, 0));
  seat.transform().SetLocalPosition({0, 0, 2});
  Vec3 p = seat.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(seat.transform().eulerAngles().y, 90, 1e-3);
  // Leaving the parent keeps the world position, so x stays 12 and does not fall back to the local
  // offset.
  seat.SetParent(nullptr);
  EXPECT_NEAR(seat.transform().position().x, 12, 1e-4);
}

// World poses are cached: each change above must reach everything below, read or not.
TEST(TransformTest, CachedWorldPoseFollowsEveryChangeAbove) {
  Engine engine;
  Scene& scene = engine.activeScene();
  GameObject& bus = scene.CreateObject("bus");
  GameObject& door = scene.CreateObject("door", &bus);
  GameObject& handle = scene.CreateObject("handle", &door);
  handle.transform().SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(handle.transform().position().z, 1, 1e-5);

  // Taken after a read, when the pose may be cached. The counter is compared for inequality alone,
  // so nothing here depends on how far one change moves it.
  const std::uint32_t seen = handle.transform().changes();
  bus.transform().SetPosition({5, 0, 0});         // the grandparent moves after a read
  EXPECT_NE(handle.transform().changes(), seen);  // what the physics sync relies on
  EXPECT_NEAR(handle.transform().position().x, 5, 1e-5);
  // Turns the handle's offset from (0, 0, 1) to (1, 0, 0), and the bus at x = 5 brings it to x =
  // 6.
  door.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  EXPECT_NEAR(handle.transform().position().x, 6, 1e-5);
  EXPECT_NEAR(handle.transform().position().z, 0, 1e-5);
  // Scale reaches down the chain but does not move the bus itself: the offset of 1 doubles to 2,
  // giving 5 + 2 = 7.
  bus.transform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(handle.transform().position().x, 7, 1e-5);
  EXPECT_NEAR(handle.transform().lossyScale().y, 2, 1e-5);

  GameObject& depot = scene.CreateObject("depot");
  depot.transform().SetPosition({0, 0, 100});
  door.SetParent(&depot);  // keeps its world position and rotation, not the bus's scale
  EXPECT_NEAR(handle.transform().position().x, 6, 1e-5);
  EXPECT_NEAR(handle.transform().lossyScale().y, 1, 1e-5);
  // The door kept z = 0 under a depot at z = 100, so its local z is -100. Moving the depot to 50
  // puts door and handle at z = -50.
  depot.transform().SetPosition({0, 0, 50});
  EXPECT_NEAR(handle.transform().position().z, -50, 1e-4);
}

}  // namespace

// What serves only the eye or the ear stops ticking for an audience that is not there.
TEST(AudienceTest, LooksAndSoundsTickOnlyForTheirAudience) {
  // One counter serves all three tick hooks, so a single pass that ignores the audience is enough
  // to make it nonzero.
  struct Looks : Component {
    enum class For { Eye, Ear, EyeOrEar } only = For::Eye;
    int ticks = 0;
    void Awake() override {
      // The choice is made in Awake, which runs after the Build callback returns; that is why the
      // test can still set the field after AddComponent.
      if (only == For::Eye) TickOnlyIfSeen();
      if (only == For::Ear) TickOnlyIfHeard();
      if (only == For::EyeOrEar) TickOnlyIfSeenOrHeard();
    }
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
  };
  struct Case {
    bool seen, heard;
    bool eye, ear, eyeOrEar;  // whether each ticks
  };
  // Eye follows seen, ear follows heard, and the third ticks if either is true. The four rows
  // cover every combination of the two options.
  const Case cases[] = {{true, true, true, true, true},
                        {false, true, false, true, true},
                        {true, false, true, false, true},
                        {false, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("seen ") + (c.seen ? "yes" : "no") + ", heard " +
                 (c.heard ? "yes" : "no"));
    EngineOptions options;
    options.seen = c.seen;
    options.heard = c.heard;
    Engine engine(options);
    Looks *eye = nullptr, *ear = nullptr, *both = nullptr;
    engine.Build([&] {
      eye = &engine.activeScene().CreateObject("Eye").AddComponent<Looks>();
      ear = &engine.activeScene().CreateObject("Ear").AddComponent<Looks>();
      ear->only = Looks::For::Ear;
      both = &engine.activeScene().CreateObject("Both").AddComponent<Looks>();
      both->only = Looks::For::EyeOrEar;
    });
    engine.RunFrames(10);
    EXPECT_EQ(eye->ticks > 0, c.eye);
    EXPECT_EQ(ear->ticks > 0, c.ear);
    EXPECT_EQ(both->ticks > 0, c.eyeOrEar);
  }
}

// Components join the tick passes when they start, yet tick in the order they were added:
// one shown late ticks between the ones added before and after it.
TEST(TickOrderTest, LateStartersTickInTheOrderTheyWereAdded) {
  struct Ticker : Component {
    std::vector<std::string>* order = nullptr;
    std::string label;
    void Update() override { order->push_back(label); }
  };
  Engine engine;
  std::vector<std::string> order;
  GameObject* hidden = nullptr;
  engine.Build([&] {
    for (const char* label : {"a", "b", "c", "d"}) {
      GameObject& o = engine.activeScene().CreateObject(label);
      auto& t = o.AddComponent<Ticker>();
      t.order = &order;
      t.label = label;
      // With b and d hidden, a and c start first. Showing the others later makes their starting
      // order differ from the order in which they were added.
      if (o.name() == "b" || o.name() == "d") o.SetActive(false);
      if (o.name() == "b") hidden = &o;
    }
  });
  engine.RunFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "a", "c"}));
  order.clear();
  hidden->SetActive(true);
  // Find skips inactive objects by default, so without the second argument this would be a null
  // pointer.
  engine.Find("d", true)->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
  order.clear();
  hidden->SetActive(false);
  // The order is not cleared between these two frames, so the result holds both: a, c, d without
  // b, then all four. Although b rejoins last, it gets its old place after a.
  engine.RunFrames(1);
  hidden->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d", "a", "b", "c", "d"}));
}
