// The engine core's contract: frame order, game time, delayed calls, sequences, scene loads,
// lifecycle, class-level events and the seeded generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "platform/StaticEvent.h"

namespace fh {
namespace {

// Runs small scenes frame by frame and checks what happened, largely by comparing a shared trace
// of strings with the expected order. Recorder and Timers append to the trace from their
// reactions, delayed calls and sequences, and the EngineTest fixture clears it before each of its
// tests because it outlives a single test's engine. Such a test registers a scene, starts it,
// drives it and reads the trace or the objects; clearing the trace midway leaves only the entries
// of the next stage. The event, random and rotation tests need no engine.
std::vector<std::string> g_trace;

// Records every reaction it gets, tagged with its name.
class Recorder : public Behaviour {
  FH_BEHAVIOUR(Recorder)
 public:
  Recorder() = default;
  explicit Recorder(std::string l) : label(std::move(l)) {}
  std::string label = "r";
  // Off by default so that per-frame entries do not swamp the lifecycle traces.
  bool tickLog = false;
  static void Describe(ClassInfo<Recorder>& c) {
    // Registration by name is what lets Call find Ping and Add, and FindField find label.
    FH_HANDLERS(c, Recorder, Ping, Add);
    FH_FIELDS(c, Recorder, label);
  }
  void Ping() { g_trace.push_back(label + ":Ping"); }
  void Add(int v) { g_trace.push_back(label + ":Add" + std::to_string(v)); }

 protected:
  void Created() override { g_trace.push_back(label + ":Created"); }
  void Activated() override { g_trace.push_back(label + ":Activated"); }
  void FirstRun() override { g_trace.push_back(label + ":FirstRun"); }
  void Tick() override {
    if (tickLog) g_trace.push_back(label + ":Tick");
  }
  void LateTick() override {
    if (tickLog) g_trace.push_back(label + ":LateTick");
  }
  void Deactivated() override { g_trace.push_back(label + ":Deactivated"); }
  void Destroyed() override { g_trace.push_back(label + ":Destroyed"); }
};

// Schedules one of each timed thing when it first runs.
class Timers : public Behaviour {
  FH_BEHAVIOUR(Timers)
 public:
  static void Describe(ClassInfo<Timers>& c) { FH_HANDLERS(c, Timers, Later); }
  void Later() { g_trace.push_back("call@" + std::to_string(GetEngine().FrameCount())); }
  // A coroutine: the code before the first wait runs when the sequence starts, ahead of the first
  // tick. With steps of 0.1 s and a start in frame 1, the wait of 0.5 s ends in frame 6 and the
  // last part runs in frame 7.
  Sequence Steps() {
    g_trace.push_back("seq0@" + std::to_string(GetEngine().FrameCount()));
    co_await Wait(0.5f);
    g_trace.push_back("seq1@" + std::to_string(GetEngine().FrameCount()));
    co_await NextFrame();
    g_trace.push_back("seq2@" + std::to_string(GetEngine().FrameCount()));
  }

 protected:
  void FirstRun() override {
    // The call and the sequence's first wait fall due at the same moment, which lets the frame
    // order test see that delayed calls run before sequences.
    Invoke("Later", 0.5f);
    StartSequence(Steps());
  }
  void Tick() override { g_trace.push_back("tick"); }
  void LateTick() override { g_trace.push_back("late"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace.clear(); }
  ProgressStore store;
  Engine engine{store, 1};

  template <class T>
  T* Spawn(const std::string& name, GameObject* parent = nullptr) {
    return engine.CreateObject(name, parent)->AddComponent<T>();
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(g_trace.begin(), g_trace.end(), entry)); }
};

TEST_F(EngineTest, FrameRunsTicksThenTimersThenLateTicks) {
  engine.AddScene("s", [](Engine& e) { e.CreateObject("t")->AddComponent<Timers>(); });
  engine.StartScene(0);
  for (int i = 0; i < 40; ++i) engine.Step(0.1f);
  // Frame 1: first run schedules; the call and the first wait end at 0.5 s = frame 6.
  std::vector<std::string> frame6;
  ASSERT_GE(g_trace.size(), 3u);
  EXPECT_EQ(g_trace[0], "seq0@1");
  // Frame 6 is located by its delayed call, and the neighbours of that entry give the order inside
  // the frame.
  auto it = std::find(g_trace.begin(), g_trace.end(), "call@6");
  ASSERT_NE(it, g_trace.end());
  // In frame 6: tick, then the delayed call, then the sequence step, then the late tick.
  EXPECT_EQ(*(it - 1), "tick");
  EXPECT_EQ(*(it + 1), "seq1@6");
  EXPECT_EQ(*(it + 2), "late");
  EXPECT_EQ(Count("seq2@7"), 1);
}

TEST_F(EngineTest, TimeScaleZeroStopsFrameTimeCallsAndWaits) {
  engine.AddScene("s", [](Engine& e) { e.CreateObject("t")->AddComponent<Timers>(); });
  engine.StartScene(0);
  engine.Step(0.1f);  // first run at game time 0.1: both due at 0.6
  engine.SetTimeScale(0.0f);
  // 10 s of unscaled time pass in these steps, far more than the 0.5 s both timers need, yet game
  // time stays at 0.1 s.
  for (int i = 0; i < 100; ++i) engine.Step(0.1f);
  EXPECT_EQ(engine.DeltaTime(), 0.0f);
  EXPECT_NEAR(engine.GameTime(), 0.1, 1e-6);
  EXPECT_EQ(std::count_if(g_trace.begin(), g_trace.end(), [](auto& s) { return s.rfind("call@", 0) == 0; }), 0);
  EXPECT_EQ(std::count_if(g_trace.begin(), g_trace.end(), [](auto& s) { return s.rfind("seq1@", 0) == 0; }), 0);
  engine.SetTimeScale(1.0f);
  // Five steps take game time from 0.1 to 0.6 s, so both timers fire in the last of them, once
  // each.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(std::count_if(g_trace.begin(), g_trace.end(), [](auto& s) { return s.rfind("call@", 0) == 0; }), 1);
  EXPECT_EQ(std::count_if(g_trace.begin(), g_trace.end(), [](auto& s) { return s.rfind("seq1@", 0) == 0; }), 1);
}

TEST_F(EngineTest, SceneLoadTakesEffectAfterTheFrameEndsPendingWorkAndKeepsSurvivors) {
  GameObject* keeper = nullptr;
  engine.AddScene("a", [&](Engine& e) {
    e.CreateObject("t")->AddComponent<Timers>();
    // Keeps a second build of this scene from making another keeper, since the first one outlives
    // the scene.
    if (!keeper) {
      keeper = e.CreateObject("keeper");
      keeper->AddComponent<Recorder>()->label = "k";
      keeper->SurviveSceneLoads();
    }
  });
  engine.AddScene("b", [](Engine& e) { e.CreateObject("other"); });
  engine.StartScene(0);
  engine.Step(0.1f);
  engine.LoadScene("b");
  EXPECT_EQ(engine.ActiveSceneName(), "a");
  EXPECT_NE(engine.FindByPath("t"), nullptr);  // still there until the frame ends
  engine.Step(0.1f);
  EXPECT_EQ(engine.ActiveSceneName(), "b");
  EXPECT_EQ(engine.FindByPath("t"), nullptr);
  ASSERT_TRUE(engine.IsAlive(keeper));
  EXPECT_NE(engine.FindByPath("other"), nullptr);
  g_trace.clear();
  // This adds 2 s of game time, well past the moment the old call and wait were due.
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);
  // The pending call and sequence of the scene left never run.
  for (const auto& e : g_trace) {
    EXPECT_EQ(e.rfind("call@", 0), std::string::npos) << e;
    EXPECT_EQ(e.rfind("seq1@", 0), std::string::npos) << e;
  }
  // Unknown scenes are ignored with a log line rather than crashing.
  engine.LoadScene("nowhere");
  EXPECT_FALSE(engine.HasPendingLoad());
}

TEST_F(EngineTest, LifecycleOrderOnShowAndHide) {
  GameObject* hidden = nullptr;
  GameObject* off = nullptr;
  engine.AddScene("s", [&](Engine& e) {
    GameObject* shown = e.CreateObject("shown");
    // The label is set after the component is added, yet the trace says a:Created: inside a
    // builder the lifecycle waits until the builder has returned. For the child further down it
    // runs without waiting for a frame, so that label goes in through the constructor.
    shown->AddComponent<Recorder>()->label = "a";
    hidden = e.CreateObject("hidden");
    hidden->AddComponent<Recorder>()->label = "h";
    hidden->SetActive(false);
    off = e.CreateObject("off");
    auto* r = off->AddComponent<Recorder>();
    r->label = "o";
    r->SetEnabled(false);
  });
  engine.StartScene(0);
  // The hidden object gets nothing at all, while the switched-off behaviour on a shown object is
  // created but not activated. FirstRun waits for the first frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a:Created", "a:Activated", "o:Created"}));
  g_trace.clear();
  engine.Step(0.1f);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a:FirstRun"}));

  g_trace.clear();
  hidden->SetActive(true);  // first shown: created now
  engine.Step(0.1f);
  hidden->SetActive(false);
  hidden->SetActive(true);
  // Created and FirstRun come once per behaviour; the second showing brings only Activated.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"h:Created", "h:Activated", "h:FirstRun", "h:Deactivated", "h:Activated"}));

  // A switched-off behaviour gets no activation reactions and no ticks, even when shown again.
  g_trace.clear();
  auto* r = off->GetComponent<Recorder>();
  r->tickLog = true;
  off->SetActive(false);
  off->SetActive(true);
  engine.Step(0.1f);
  EXPECT_TRUE(g_trace.empty());
  r->SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"o:Activated", "o:FirstRun", "o:Tick", "o:LateTick"}));

  // A hidden parent hides the child's behaviours; destruction deactivates then destroys.
  g_trace.clear();
  r->tickLog = false;
  GameObject* child = engine.CreateObject("child", hidden);
  child->AddComponent<Recorder>("c");
  hidden->SetActive(false);
  engine.Destroy(hidden);
  engine.Step(0.1f);
  // Both objects were hidden before the destroy, so each Deactivated appears once, from the
  // hiding, with the parent ahead of the child.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"c:Created", "c:Activated", "h:Deactivated", "c:Deactivated",
                                               "h:Destroyed", "c:Destroyed"}));
  EXPECT_FALSE(engine.IsAlive(child));
}

TEST_F(EngineTest, HandlersByNameWithArgumentsAndDelayedDestroy) {
  engine.AddScene("s", [](Engine&) {});
  engine.StartScene(0);
  auto* r = Spawn<Recorder>("r");
  g_trace.clear();
  EXPECT_TRUE(r->Call("Add", 3));
  EXPECT_FALSE(r->Call("Add", std::string("x")));  // wrong argument: logged, dropped
  EXPECT_FALSE(r->Call("Missing"));
  EXPECT_EQ(g_trace, (std::vector<std::string>{"r:Add3"}));
  EXPECT_EQ(r->Info().FindField("label")->read(*r).text, "r");

  engine.Destroy(&r->Object(), 1.0f);
  // After 0.9 s the object still lives; the tenth step completes the 1.0 s.
  for (int i = 0; i < 9; ++i) engine.Step(0.1f);
  EXPECT_TRUE(engine.IsAlive(&r->Object()));
  engine.Step(0.1f);
  EXPECT_FALSE(engine.FindByPath("r"));
}

TEST_F(EngineTest, CopyDuplicatesTreeAndRunsItsLifecycle) {
  engine.AddScene("s", [](Engine&) {});
  engine.StartScene(0);
  GameObject* parent = engine.CreateObject("Can");
  parent->SetPosition({10, 0, 0});
  GameObject* tmpl = engine.CreateObject("Text");
  tmpl->SetPosition({1, 2, 3});
  engine.CreateObject("inner", tmpl)->AddComponent<Recorder>()->label = "i";
  g_trace.clear();
  GameObject* copy = engine.Copy(*tmpl, parent);
  EXPECT_EQ(copy->Parent(), parent);
  // The parent's x of 10 is not added: the copy reports the template's position unchanged.
  EXPECT_NEAR(glm::length(copy->Position() - Vec3{1, 2, 3}), 0.0f, 1e-5f);
  ASSERT_EQ(copy->ChildCount(), 1);
  EXPECT_NE(copy->Child(0)->GetComponent<Recorder>(), tmpl->Child(0)->GetComponent<Recorder>());
  // The label i already shows in Created, so field values are copied before the lifecycle runs.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"i:Created", "i:Activated"}));
  EXPECT_EQ(copy->Child(5), nullptr);  // logged, no crash
}

// Waits on a flag set from outside; the predicate is tested once per frame.
class Waiter : public Behaviour {
  FH_BEHAVIOUR(Waiter)
 public:
  bool open = false;
  int resumedAt = 0;
  Sequence Gate() {
    co_await WaitUntil([this] { return open; });
    // Zero stands for not yet resumed, as the first step is frame 1.
    resumedAt = static_cast<int>(GetEngine().FrameCount());
  }

 protected:
  void FirstRun() override { StartSequence(Gate()); }
};

TEST_F(EngineTest, WaitUntilResumesOnTheFrameAfterItsPredicateHolds) {
  engine.AddScene("s", [](Engine& e) { e.CreateObject("w")->AddComponent<Waiter>(); });
  engine.StartScene(0);
  auto* w = engine.FindObjectOfType<Waiter>();
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_EQ(w->resumedAt, 0);
  // Set between frames 3 and 4, so the check in frame 4 is the first to find it true.
  w->open = true;
  engine.Step(0.1f);
  EXPECT_EQ(w->resumedAt, 4);
  // Hiding the object ends a waiting sequence.
  w->resumedAt = 0;
  w->open = false;
  w->Object().SetActive(false);
  w->Object().SetActive(true);
  w->open = true;
  engine.Step(0.1f);
  EXPECT_EQ(w->resumedAt, 0);
}

struct Listener {
  StaticEvent<>* ev;
  std::vector<std::string>* out;
  std::string name;
  Listener* other = nullptr;
  void Hear() {
    out->push_back(name);
    if (other) {
      ev->Remove<&Listener::Hear>(other);  // unsubscribes someone during the raise
      ev->Add<&Listener::Hear>(this);      // and subscribes itself once more
      // Makes the swap happen once; otherwise each later raise would subscribe this listener
      // again.
      other = nullptr;
    }
  }
  void Shout() { out->push_back(name + "!"); }
};

TEST(StaticEventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  StaticEvent<> ev;
  std::vector<std::string> heard;
  Listener a{&ev, &heard, "a"}, b{&ev, &heard, "b"};
  a.other = &b;
  ev.Add<&Listener::Hear>(&a);
  ev.Add<&Listener::Hear>(&b);
  ev.Raise();
  // b is still heard although a has just removed it, and a's second subscription is not called
  // yet.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
  heard.clear();
  ev.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
  // a is subscribed twice by now, and two removals leave the event empty.
  ev.Remove<&Listener::Hear>(&a);
  ev.Remove<&Listener::Hear>(&a);
  EXPECT_FALSE(ev.HasSubscribers());
}

// Subscribers of one method are called from one loop per run; runs of other methods break it,
// and a long run is called in order, each subscriber once.
TEST(StaticEventTest, MixedMethodsAreCalledInSubscriptionOrder) {
  StaticEvent<> ev;
  std::vector<std::string> heard, want;
  // Sized up front because the event is given the address of each element; growing the vector
  // could move them.
  std::vector<Listener> ls(40);
  for (int i = 0; i < 40; ++i) {
    ls[static_cast<std::size_t>(i)] = Listener{&ev, &heard, std::to_string(i)};
    // Splits the 40 subscribers into runs of 1, 16, 2, 20 and 1, covering a lone one at each end
    // and a pair in the middle.
    const bool shout = i == 0 || i == 17 || i == 18 || i == 39;
    if (shout) {
      ev.Add<&Listener::Shout>(&ls[static_cast<std::size_t>(i)]);
    } else {
      ev.Add<&Listener::Hear>(&ls[static_cast<std::size_t>(i)]);
    }
    want.push_back(std::to_string(i) + (shout ? "!" : ""));
  }
  ev.Raise();
  EXPECT_EQ(heard, want);
  ev.Remove<&Listener::Hear>(&ls[17]);  // not subscribed with that method: nothing changes
  EXPECT_EQ(ev.Count(), 40u);
}

TEST(RandomTest, SameSeedSameRunAndRangeIsHalfOpen) {
  Random a(42), b(42), c(43);
  std::vector<int> ra, rb, rc;
  for (int i = 0; i < 200; ++i) {
    ra.push_back(a.Range(100, 200));
    rb.push_back(b.Range(100, 200));
    rc.push_back(c.Range(100, 200));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);
  for (int v : ra) {
    EXPECT_GE(v, 100);
    EXPECT_LT(v, 200);
  }
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(MathTest, EulerDegreesRoundTrip) {
  // The components are compared directly, so 350 must come back as 350; the equal turn of -10
  // would fail.
  for (Vec3 e : {Vec3{0, 90, 0}, Vec3{10, 200, 30}, Vec3{350, 45, 5}}) {
    const Vec3 back = ToEulerDegrees(FromEulerDegrees(e));
    EXPECT_NEAR(back.x, e.x, 1e-3f);
    EXPECT_NEAR(back.y, e.y, 1e-3f);
    EXPECT_NEAR(back.z, e.z, 1e-3f);
  }
  // A yaw of 90 faces +X.
  const Vec3 f = FromEulerDegrees({0, 90, 0}) * kForward;
  EXPECT_NEAR(f.x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace fh
