// The small scene behaviours over one-object fixtures: their timings in game time (a pause holds
// them), the skill button's cool-down and burst, the scrolling texture, the coats and the water
// tick.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "hunt/AgainActiveScript.h"
#include "hunt/DestroyScript.h"
#include "hunt/DisabledParticals.h"
#include "hunt/EnabledSkillAgainScript.h"
#include "hunt/SkillBurst.h"
#include "hunt/TextureChangeScript.h"
#include "hunt/WaterHandlerScript.h"
#include "hunt/textureoffset.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/ProgressStore.h"
#include "platform/SkinnedMesh.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The engine is constructed from the store, so the store must be declared first; members are built
// in declaration order and destroyed in reverse.
class SmallBehavioursTest : public ::testing::Test {
 protected:
  ProgressStore store;
  Engine engine{store, 5};
  std::function<void(Engine&)> build;

  // The scene lambda captures only this and calls the stored builder, so the builder outlives this
  // call. The builder runs inside StartScene, which is why tests can use the pointers it fills as
  // soon as Start returns.
  void Start(std::function<void(Engine&)> builder) {
    build = std::move(builder);
    engine.AddScene("s", [this](Engine& e) { build(e); });
    engine.StartScene(0);
  }
  void Run(float seconds) {
    test::RunFrames(engine, seconds, kDt);
  }
  // Runs frames until `done` holds; the game time then, or -1 after `limit` seconds.
  double RunUntil(const std::function<bool()>& done, float limit) {
    // The condition is checked only after a step, so the returned time is the end of the first
    // frame on which it held, up to one frame later than the event itself.
    for (int i = 0, n = static_cast<int>(limit / kDt); i < n; ++i) {
      engine.Step(kDt);
      if (done()) return engine.GameTime();
    }
    return -1.0;
  }
};

TEST_F(SmallBehavioursTest, DisabledParticalsHidesItsObjectTwoSecondsAfterEachActivationPauseIncluded) {
  GameObject* fx = nullptr;
  Start([&](Engine& e) {
    fx = e.CreateObject("Splash");
    fx->AddComponent<DisabledParticals>();
  });
  // The clock starts at zero with the engine, so the returned time is the delay itself. The
  // tolerance of 0.02 is just over one frame (about 0.0167 s). A timeout returns -1 and fails the
  // comparison.
  EXPECT_NEAR(RunUntil([&] { return !fx->ActiveSelf(); }, 5.0f), 2.0, 0.02);

  fx->SetActive(true);
  const double shown = engine.GameTime();
  Run(1.0f);
  engine.SetTimeScale(0.0f);
  // One of the two seconds is already used when the pause begins, so a timer running on real time
  // would hide the object during these ten seconds.
  Run(10.0f);  // paused: no game time passes
  EXPECT_TRUE(fx->ActiveSelf());
  engine.SetTimeScale(1.0f);
  EXPECT_NEAR(RunUntil([&] { return !fx->ActiveSelf(); }, 5.0f) - shown, 2.0, 0.02);
}

TEST_F(SmallBehavioursTest, DestroyScriptDestroysItsObjectOneSecondAfterItFirstRuns) {
  // The id is kept instead of the pointer, because the object is gone by the second lookup and a
  // pointer to it could not be used.
  std::uint64_t id = 0;
  Start([&](Engine& e) {
    GameObject* puff = e.CreateObject("Puff");
    puff->AddComponent<DestroyScript>();
    id = puff->Id();
  });
  // The two checks fall at about 0.9 s and 1.1 s, on either side of the one-second delay.
  Run(0.9f);
  EXPECT_NE(engine.FindById(id), nullptr);
  Run(0.2f);
  EXPECT_EQ(engine.FindById(id), nullptr);
}

TEST_F(SmallBehavioursTest, AgainActiveScriptShowsChildZeroOnceAfterFifteenToNineteenSeconds) {
  std::set<int> delays;
  // Each seed gets its own store and engine, so every pass contributes one independent delay
  // measured from time zero.
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    ProgressStore s;
    Engine e{s, seed};
    GameObject* holder = nullptr;
    AgainActiveScript* script = nullptr;
    e.AddScene("s", [&](Engine& en) {
      holder = en.CreateObject("Hint");
      script = holder->AddComponent<AgainActiveScript>();
      // The child starts hidden so that the loop below can detect the moment it is shown.
      en.CreateObject("Text", holder)->SetActive(false);
    });
    e.StartScene(0);
    int frames = 0;
    // The cap of 1500 frames is 25 s, well beyond the longest delay of 19 s, so a script that
    // never fires fails the assertion below instead of looping forever.
    while (!holder->Child(0)->ActiveSelf() && frames < 25 * 60) {
      e.Step(kDt);
      ++frames;
    }
    const double t = e.GameTime();
    ASSERT_TRUE(holder->Child(0)->ActiveSelf()) << "seed " << seed;
    // Rounding removes the frame granularity: a child seen active at 15.02 s counts as 15.
    delays.insert(static_cast<int>(std::lround(t)));
    EXPECT_FALSE(script->Enabled());

    // Spent: hiding and showing again schedules nothing.
    holder->Child(0)->SetActive(false);
    // The child is hidden first, then the holder is switched off and on to give the script a fresh
    // activation. No pending call to Active may result.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(script->IsInvoking(&AgainActiveScript::Active));
  }
  // Every draw lies in 15..19; over 40 seeds each of the five values turns up and 20 never does.
  EXPECT_EQ(delays, (std::set<int>{15, 16, 17, 18, 19}));
}

struct SkillButton {
  Button* button = nullptr;
  Image* fill = nullptr;
  EnabledSkillAgainScript* cooldown = nullptr;
  SkillBurst* burst = nullptr;
  Collider* burstCollider = nullptr;
};

// One click reaches both listeners: DisabledBtn starts the cool-down and Release fires the burst.
// Effect is not assigned here; a test that needs it sets it afterwards.
SkillButton BuildSkillButton(Engine& e) {
  SkillButton s;
  GameObject* b = e.CreateObject("SkillButton");
  s.button = b->AddComponent<Button>();
  s.fill = b->AddComponent<Image>();
  s.cooldown = b->AddComponent<EnabledSkillAgainScript>();
  GameObject* burstObject = e.CreateObject("SkillBurst");
  burstObject->SetTag("SkillCollider");
  s.burstCollider = burstObject->AddComponent<SphereCollider>(6.0f);
  s.burst = burstObject->AddComponent<SkillBurst>();
  s.button->Bind(s.cooldown, &EnabledSkillAgainScript::DisabledBtn).Bind(s.burst, &SkillBurst::Release);
  return s;
}

TEST_F(SmallBehavioursTest, SkillButtonCoolsDownForTwentySecondsAndIgnoresPressesMeanwhile) {
  SkillButton s;
  Start([&](Engine& e) { s = BuildSkillButton(e); });
  // The long wait puts the press at about 100 s of game time, so a cool-down counted from the
  // scene's start instead of the press would show up as already over.
  Run(100.0f);
  ASSERT_TRUE(s.button->Click());
  const double pressed = engine.GameTime();
  EXPECT_TRUE(s.cooldown->isstart);
  EXPECT_FALSE(s.button->IsInteractable());
  EXPECT_EQ(s.fill->FillAmount(), 0.0f);

  Run(10.0f);
  // Ten of the twenty seconds have passed, so the fill is 10 / 20 = 0.5.
  EXPECT_NEAR(s.fill->FillAmount(), 0.5f, 0.01f);
  EXPECT_FALSE(s.button->Click());  // disabled: the press does nothing
  EXPECT_EQ(s.burst->BurstCount, 1);

  const double ready = RunUntil([&] { return s.button->IsInteractable(); }, 15.0f);
  EXPECT_NEAR(ready - pressed, 20.0, 0.05);
  EXPECT_EQ(s.fill->FillAmount(), 1.0f);
  EXPECT_FALSE(s.cooldown->isstart);
  EXPECT_TRUE(s.button->Click());
  EXPECT_EQ(s.burst->BurstCount, 2);
}

TEST_F(SmallBehavioursTest, PausingThirtySecondsInTheCoolDownAddsThirtySeconds) {
  SkillButton s;
  Start([&](Engine& e) { s = BuildSkillButton(e); });
  Run(1.0f);
  ASSERT_TRUE(s.button->Click());
  // Real time is the measure here because it keeps advancing while the time scale is zero.
  const double realStart = engine.RealTime();
  Run(5.0f);
  engine.SetTimeScale(0.0f);
  Run(30.0f);
  // Only the 5 s before the pause count: 5 / 20 = 0.25, unchanged after 30 paused seconds.
  EXPECT_NEAR(s.fill->FillAmount(), 0.25f, 0.01f);
  engine.SetTimeScale(1.0f);
  RunUntil([&] { return s.button->IsInteractable(); }, 20.0f);
  // 5 s before the pause, 30 s paused and the remaining 15 s make 50.
  EXPECT_NEAR(engine.RealTime() - realStart, 50.0, 0.05);
}

TEST_F(SmallBehavioursTest, SkillBurstSwitchesItsColliderOnForAMomentAndShowsItSwelling) {
  SkillButton s;
  GameObject* effect = nullptr;
  Start([&](Engine& e) {
    // The button is built first because the effect is parented to the burst's object. The scale
    // set on the effect is the full size it swells to, and the one expected back after the burst.
    s = BuildSkillButton(e);
    effect = e.CreateObject("Effect", &s.burst->Object());
    effect->SetLocalScale({2.0f, 1.0f, 2.0f});
    effect->SetActive(false);
    s.burst->Effect = effect;
  });
  Run(0.5f);
  EXPECT_FALSE(s.burstCollider->Enabled());  // off outside a burst
  EXPECT_FALSE(effect->ActiveSelf());
  s.button->Click();
  EXPECT_TRUE(s.burstCollider->Enabled());
  EXPECT_TRUE(effect->ActiveSelf()) << "the burst is seen the moment it is released";
  const float first = effect->LocalScale().x;
  EXPECT_LT(first, 1.0f);
  // The checks at about 0.25 s and 0.35 s after the click bracket the end of the burst.
  Run(0.25f);
  EXPECT_TRUE(s.burstCollider->Enabled());
  EXPECT_GT(effect->LocalScale().x, first) << "it swells";
  EXPECT_LE(effect->LocalScale().x, 2.0f);
  Run(0.1f);
  EXPECT_FALSE(s.burstCollider->Enabled());
  EXPECT_FALSE(effect->ActiveSelf());
  EXPECT_EQ(effect->LocalScale(), (Vec3{2.0f, 1.0f, 2.0f})) << "the next burst swells to the same size";
}

TEST_F(SmallBehavioursTest, TextureOffsetIsAFunctionOfGameTimeOnTheRenderersOwnMaterial) {
  MeshRenderer* river = nullptr;
  MeshRenderer* lake = nullptr;
  textureoffset* scroll = nullptr;
  const Material water("Water", Color::Rgb(60, 120, 170), "water");
  Start([&](Engine& e) {
    GameObject* r = e.CreateObject("River");
    river = r->AddComponent<MeshRenderer>(water);
    scroll = r->AddComponent<textureoffset>();
    lake = e.CreateObject("Lake")->AddComponent<MeshRenderer>(water);
  });
  // The small slack keeps accumulated rounding from costing an extra frame. One frame moves the
  // offset by about 0.008, far more than the tolerance below, so stopping on the right frame
  // matters.
  RunUntil([&] { return engine.GameTime() >= 1.0 - 1e-6; }, 2.0f);
  EXPECT_NEAR(river->material.TextureOffset("_MainTex").x, -0.5f, 1e-4f);
  EXPECT_EQ(river->material.TextureOffset("_MainTex").y, 0.0f);
  EXPECT_EQ(scroll->rend, river);

  // A pause holds it; the offset follows the clock, not the number of frames.
  engine.SetTimeScale(0.0f);
  Run(3.0f);
  engine.SetTimeScale(1.0f);
  RunUntil([&] { return engine.GameTime() >= 10.0 - 1e-6; }, 12.0f);
  // At -0.5 per second, 10 s gives -5; the 180 or so paused frames in between add nothing.
  EXPECT_NEAR(river->material.TextureOffset("_MainTex").x, -5.0f, 1e-3f);
  // The lake was built from the same material but holds its own instance.
  EXPECT_EQ(lake->material.TextureOffset("_MainTex").x, 0.0f);
}

TEST_F(SmallBehavioursTest, TextureOffsetWithoutARendererSaysSoAndRunsOn) {
  // The capture must exist before the scene starts, or a message logged during the start would be
  // missed.
  LogCapture log;
  Start([&](Engine& e) { e.CreateObject("Sky")->AddComponent<textureoffset>(); });
  Run(0.5f);
  EXPECT_TRUE(log.Contains("has no MeshRenderer"));
}

TEST_F(SmallBehavioursTest, TextureChangeScriptPutsTheSelectedWolfsCoatOnTheMesh) {
  struct Case {
    int bus;            // 0: key absent
    const char* coat;   // expected material on the mesh
  };
  for (const Case& k : {Case{3, "Coat3"}, Case{0, "Coat1"}, Case{10, "Coat10"}, Case{42, "Start"}}) {
    ProgressStore s;
    if (k.bus) s.SetInt("SelectedBus", k.bus);
    Engine e{s, 1};
    SkinnedMeshRenderer* mesh = nullptr;
    e.AddScene("s", [&](Engine& en) {
      GameObject* wolf = en.CreateObject("Wolf");
      mesh = wolf->AddComponent<SkinnedMeshRenderer>("wolf", Material("Start"));
      auto* coats = wolf->AddComponent<TextureChangeScript>();
      // Coat1 to Coat10 sit at indices 0 to 9, so SelectedBus 3 means index 2. Number 42 has no
      // entry: the mesh keeps its starting material and the miss is logged.
      for (int n = 1; n <= 10; ++n) coats->mat.emplace_back("Coat" + std::to_string(n));
    });
    LogCapture log;
    e.StartScene(0);
    EXPECT_EQ(mesh->GetMaterial().name, k.coat) << "SelectedBus " << k.bus;
    EXPECT_EQ(log.Contains("no coat for SelectedBus"), k.bus == 42);
  }
}

// Water is a static event shared by the whole class, so the subscription follows the object's
// activation: without the matching Remove, a hidden counter would still be called.
struct WaterCounter : Behaviour {
  FH_BEHAVIOUR(WaterCounter)
 public:
  int raises = 0;
  int ticks = 0;
  // The value -1 means no raise has arrived yet, which cannot be confused with a raise before the
  // first tick.
  int ticksAtLastRaise = -1;
  void OnWater() {
    ++raises;
    ticksAtLastRaise = ticks;
  }

 protected:
  void Activated() override { WaterHandlerScript::Water.Add<&WaterCounter::OnWater>(this); }
  void Deactivated() override { WaterHandlerScript::Water.Remove<&WaterCounter::OnWater>(this); }
  void Tick() override { ++ticks; }
};

TEST_F(SmallBehavioursTest, WaterIsRaisedOncePerFrameAfterTheTicks) {
  WaterCounter* counter = nullptr;
  GameObject* pool = nullptr;
  Start([&](Engine& e) {
    e.CreateObject("Water")->AddComponent<WaterHandlerScript>();
    pool = e.CreateObject("Pool");
    counter = pool->AddComponent<WaterCounter>();
  });
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  EXPECT_EQ(counter->raises, 10);
  // If the raise came before the ticks, the tenth one would have recorded 9.
  EXPECT_EQ(counter->ticksAtLastRaise, 10);  // this frame's tick came first

  // Hiding the pool runs Deactivated, which unsubscribes the counter, while the handler on the
  // separate Water object keeps running.
  pool->SetActive(false);  // no subscriber left: the raise does nothing
  EXPECT_FALSE(WaterHandlerScript::Water.HasSubscribers());
  Run(0.5f);
  EXPECT_EQ(counter->raises, 10);
}

}  // namespace
}  // namespace fh
