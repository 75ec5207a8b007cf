// The wolf's locomotion through the real controls (the wolf controls kit on a HUD canvas): the
// stick and the keys steer it relative to the orbit camera, it walks or runs by the push,
// turns toward travel (round, with the camera swinging behind, for a push back), keeps to its
// area, and each bite is one fresh trigger contact.
#include <gtest/gtest.h>

#include <functional>

#include "hunt/AnimalController.h"
#include "hunt/SimpleJoystick.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"
#include "scenes/WolfControlsKit.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60;

// Counts the "Player"-tagged contacts it meets: a stand-in for an animal's hit count.
class Prey : public Behaviour {
  FH_BEHAVIOUR(Prey)
 public:
  static void Describe(ClassInfo<Prey>&) {}
  void TriggerEntered(Collider& other) override { hits += other.Object().CompareTag("Player"); }
  int hits = 0;
};

struct WolfFixture : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  UiEventSystem& ui = engine.System<UiEventSystem>();
  Input& keys = engine.System<Input>();
  kit::WolfControls controls;
  GameObject* wolf = nullptr;
  OrbitCamera* orbit = nullptr;
  GameObject* dialog = nullptr;
  Vec2 stickRest{0.0f};

  void SetUp() override {
    engine.AddScene("Hunt", [&](Engine& e) {
      GameObject* hud = e.CreateObject("HUD");
      hud->AddComponent<Canvas>();
      wolf = e.CreateObject("Wolf");
      orbit = e.CreateObject("Camera")->AddComponent<OrbitCamera>();
      orbit->target = wolf;
      orbit->xAxisValue = 90.0f;  // the camera looks along +X
      kit::WolfControlsOptions options;
      options.orbitCamera = orbit;
      options.areaMin = {-5.0f, -50.0f};
      options.areaMax = {5.0f, 50.0f};
      controls = kit::AddWolfControls(e, hud, wolf, options);
      // A dialog over the whole HUD, as the hunt's objective, pause, complete and fail dialogs.
      dialog = e.CreateObject("Dialog", hud);
      dialog->AddComponent<RectTransform>(RectTransform::Stretch());
      dialog->AddComponent<Image>();
      dialog->SetActive(false);
    });
    engine.AddScene("Menu", [](Engine& e) { e.CreateObject("Menu"); });
    engine.StartScene(0);
    stickRest = controls.stick->Stick->Object().GetComponent<RectTransform>()->CanvasPosition();
  }
  void Run(float seconds) {
    test::RunFrames(engine, seconds, kDt);
  }
  float Yaw() const { return wolf->EulerAngles().y; }
};

TEST_F(WolfFixture, ADragMovesTheWolfRelativeToTheCameraWhileIsDisIsSet) {
  ui.PointerDown(0, stickRest);
  engine.Step(kDt);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  EXPECT_EQ(wolf->Position(), Vec3(0.0f));

  // Stick pushed fully right: the camera's right, which for a camera along +X is -Z. Runs.
  ui.PointerMove(0, stickRest + Vec2{50, 0});
  Run(1.0f);
  EXPECT_TRUE(SimpleJoystick::IsDis);
  EXPECT_TRUE(controls.controller->IsRunning);
  EXPECT_NEAR(wolf->Position().z, -controls.controller->RunSpeed * (1.0f - kDt), 0.05f);
  EXPECT_NEAR(wolf->Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Yaw(), 180.0f, 0.5f);  // turned toward travel

  // A small push walks, now along the camera's forward (+X) until the area's edge at x = 5.
  ui.PointerMove(0, stickRest + Vec2{0, 20});
  Run(1.0f);
  EXPECT_FALSE(controls.controller->IsRunning);
  EXPECT_NEAR(wolf->Position().x, controls.controller->WalkSpeed * (1.0f - kDt), 0.05f);
  Run(2.0f);
  EXPECT_FLOAT_EQ(wolf->Position().x, 5.0f);
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);

  ui.PointerUp(0, stickRest + Vec2{0, 20});
  engine.Step(kDt);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  const Vec3 stopped = wolf->Position();
  Run(0.5f);
  EXPECT_EQ(wolf->Position(), stopped);
}

TEST_F(WolfFixture, PullingBackTurnsTheWolfRoundAndTheCameraSwingsBehindItWithinASecond) {
  // The hunt's camera: it eases behind a wolf walking away and swings behind one that turned round.
  orbit->followRate = 1.5f;
  orbit->turnRoundRate = 4.0f;
  controls.controller->AreaMin = Vec2{-100.0f};
  controls.controller->AreaMax = Vec2{100.0f};
  auto offBehind = [&] {
    const float d = NormalizeDegrees(Yaw() - orbit->HorizontalAxis());
    return d > 180.0f ? 360.0f - d : d;
  };
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "S held" : "the stick pulled down");
    wolf->SetPosition(Vec3{0.0f});
    wolf->SetRotation(AngleAxis(90.0f, kUp));
    orbit->SetHorizontalAxis(90.0f);  // behind the wolf, looking along +X
    if (byKey) {
      keys.PressKey("S");
    } else {
      ui.PointerDown(0, stickRest);
      ui.PointerMove(0, stickRest + Vec2{0, -50});
    }
    Run(1.0f);
    // Turned round, walking back along -X, and the view is behind it again.
    EXPECT_NEAR(NormalizeDegrees(Yaw()), 270.0f, 1.0f);
    EXPECT_LT(wolf->Position().x, -3.0f);
    EXPECT_LT(offBehind(), 25.0f);
    // Still held: it keeps its way (the push is read by the heading it came with), and the
    // camera settles straight behind.
    Run(1.0f);
    EXPECT_NEAR(NormalizeDegrees(Yaw()), 270.0f, 1.0f);
    EXPECT_NEAR(wolf->Position().z, 0.0f, 0.05f);
    EXPECT_LT(offBehind(), 6.0f);
    if (byKey) {
      keys.ReleaseKey("S");
    } else {
      ui.PointerUp(0, stickRest + Vec2{0, -50});
    }
    engine.Step(kDt);
    // Let go and pushed up again: on along -X, where the camera now looks.
    keys.PressKey("W");
    const float x = wolf->Position().x;
    Run(0.5f);
    keys.ReleaseKey("W");
    engine.Step(kDt);
    EXPECT_LT(wolf->Position().x, x - 2.0f);
    EXPECT_NEAR(NormalizeDegrees(Yaw()), 270.0f, 8.0f);
  }
}

TEST_F(WolfFixture, HeldKeysDragTheSameStick) {
  controls.controller->GroundHeight = [](float x, float) { return 0.1f * x; };
  keys.PressKey("W");
  Run(0.5f);
  EXPECT_TRUE(SimpleJoystick::IsDis);
  EXPECT_TRUE(controls.stick->IsPressed());
  // The knob sits pushed up its full range, as a finger would hold it.
  const Vec2 knob = controls.stick->Stick->Object().GetComponent<RectTransform>()->CanvasPosition();
  EXPECT_NEAR(knob.y - stickRest.y, controls.stick->MovementRange, 1e-3f);
  EXPECT_GT(wolf->Position().x, 3.0f);  // camera forward, running
  EXPECT_NEAR(wolf->Position().y, 0.1f * wolf->Position().x, 1e-4f);

  keys.ReleaseKey("W");
  engine.Step(kDt);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  EXPECT_FALSE(controls.stick->IsPressed());
  EXPECT_EQ(controls.stick->Stick->Object().GetComponent<RectTransform>()->CanvasPosition(), stickRest);
}

TEST_F(WolfFixture, BehindADialogKeysNeitherMoveTheWolfNorHoldTheStick) {
  dialog->SetActive(true);
  keys.PressKey("W");
  keys.PressKey("Space");
  Run(1.0f);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  EXPECT_FALSE(controls.stick->IsPressed());
  EXPECT_FALSE(controls.controller->IsMoving);
  EXPECT_EQ(controls.controller->BiteCount, 0);
  EXPECT_NEAR(wolf->Position().x, 0.0f, 1e-5f);

  // A dialog that comes up while the keys hold the stick lets it go.
  dialog->SetActive(false);
  Run(0.5f);
  ASSERT_TRUE(SimpleJoystick::IsDis);
  const float walked = wolf->Position().x;
  EXPECT_GT(walked, 1.0f);
  dialog->SetActive(true);
  Run(0.5f);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  EXPECT_FLOAT_EQ(wolf->Position().x, walked);
}

TEST_F(WolfFixture, LeavingTheHuntWithAKeyOrAFingerOnTheStickClearsIsDis) {
  struct Case {
    const char* name;
    std::function<void()> hold;
  };
  const Case cases[] = {
      {"key", [&] { keys.PressKey("W"); }},
      {"finger", [&] { ui.PointerDown(1, stickRest), ui.PointerMove(1, stickRest + Vec2{0.0f, 40.0f}); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine.LoadScene("Hunt");
    engine.Step(kDt);
    k.hold();
    Run(0.3f);
    ASSERT_TRUE(SimpleJoystick::IsDis);
    engine.LoadScene("Menu");
    engine.Step(kDt);
    EXPECT_FALSE(SimpleJoystick::IsDis);
    Run(0.3f);
    EXPECT_FALSE(SimpleJoystick::IsDis);
    keys.ReleaseAllKeys();
  }
}

TEST_F(WolfFixture, EachBiteIsOneFreshContactWithTheAnimalInFront) {
  GameObject* animal = engine.CreateObject("Animal");
  animal->SetPosition({0.0f, 0.5f, 2.0f});  // in reach of the bite, clear of the body
  animal->AddComponent<SphereCollider>(0.3f);
  controls.controller->LungeDistance = 0.0f;  // the wolf stays where it bites from
  Prey* prey = animal->AddComponent<Prey>();
  engine.Step(kDt);
  EXPECT_EQ(prey->hits, 0);

  for (int i = 0; i < 4; ++i) {
    keys.PressKey("Space");
    engine.Step(kDt);
    keys.ReleaseKey("Space");
    Run(0.5f);
  }
  EXPECT_EQ(prey->hits, 4);

  // A second press inside the cool-down is no second bite.
  keys.PressKey("Space");
  engine.Step(kDt);
  keys.ReleaseKey("Space");
  keys.PressKey("Space");
  engine.Step(kDt);
  keys.ReleaseKey("Space");
  Run(0.5f);
  EXPECT_EQ(prey->hits, 5);

  // The bite button does the same.
  const Vec2 button = controls.biteButton->Object().GetComponent<RectTransform>()->CanvasRect().Center();
  ui.Tap(button);
  Run(0.5f);
  EXPECT_EQ(prey->hits, 6);
}

TEST_F(WolfFixture, RunningIntoAnAnimalBitesItWithTheBody) {
  GameObject* animal = engine.CreateObject("Animal");
  animal->SetPosition({3.0f, 0.5f, 0.0f});  // ahead along the camera's forward
  animal->AddComponent<SphereCollider>(0.3f);
  Prey* prey = animal->AddComponent<Prey>();
  keys.PressKey("Up");
  Run(0.3f);
  EXPECT_GE(prey->hits, 1);
  EXPECT_GT(wolf->Position().x, 1.0f);
}

}  // namespace
}  // namespace fh
