// The touch stick driven through the real pointer path: snapping, the drag step's range
// handling, the axes it publishes, the class-wide flags, and the response curve.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "hunt/SensitiveJoystick.h"
#include "hunt/SimpleJoystick.h"
#include "hunt/VirtualAxisRegistry.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60;
// The stick's rest point on the canvas: the centre of its touch zone.
constexpr Vec2 kRest{200.0f, 200.0f};

// One engine with one stick (base and knob centred in a 400-unit touch zone).
struct StickRig {
  ProgressStore store;
  Engine engine{store, 1};
  UiEventSystem& ui = engine.System<UiEventSystem>();
  RectTransform* baseRect = nullptr;
  RectTransform* stickRect = nullptr;
  SimpleJoystick* stick = nullptr;

  // Builds the stick as a scene does: every field is set before it is created.
  template <class T = SimpleJoystick>
  T* Make(const std::function<void(T&)>& configure = {}) {
    T* made = nullptr;
    engine.AddScene("Stick", [&](Engine&) { made = Build<T>(configure); });
    engine.StartScene(0);
    return made;
  }
  template <class T>
  T* Build(const std::function<void(T&)>& configure) {
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* zone = engine.CreateObject("Zone", canvas);
    zone->AddComponent<RectTransform>(Vec2{0, 0}, kRest, Vec2{400, 400});
    zone->AddComponent<Image>();
    GameObject* base = engine.CreateObject("Base", zone);
    baseRect = base->AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{160, 160});
    Image* baseImage = base->AddComponent<Image>();
    GameObject* knob = engine.CreateObject("Stick", zone);
    stickRect = knob->AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{80, 80});
    Image* knobImage = knob->AddComponent<Image>();
    T* s = zone->AddComponent<T>();
    s->JoystickBase = baseImage;
    s->Stick = knobImage;
    if (configure) configure(*s);
    stick = s;
    return s;
  }
  void Down(Vec2 p) { ui.PointerDown(0, p), engine.Step(kDt); }
  void Move(Vec2 p) { ui.PointerMove(0, p), engine.Step(kDt); }
  void Up(Vec2 p) { ui.PointerUp(0, p), engine.Step(kDt); }
};

float H() { return VirtualAxisRegistry::Instance().GetAxis("Horizontal"); }
float V() { return VirtualAxisRegistry::Instance().GetAxis("Vertical"); }

TEST(Joystick, IsDisIsSetByTheFirstDragAndClearedOnlyByTheLift) {
  StickRig rig;
  rig.Make();
  const Vec2 press = kRest + Vec2{50, 20};
  rig.Down(press);
  EXPECT_FALSE(SimpleJoystick::IsDis);  // a press alone
  EXPECT_EQ(rig.baseRect->CanvasPosition(), press);  // both snapped under the finger
  EXPECT_EQ(rig.stickRect->CanvasPosition(), press);

  rig.Move(press + Vec2{25, 25});
  EXPECT_TRUE(SimpleJoystick::IsDis);
  EXPECT_FLOAT_EQ(H(), 0.5f);
  EXPECT_FLOAT_EQ(V(), 0.5f);

  rig.Move(press);  // back to the centre: still dragging, axes 0
  EXPECT_TRUE(SimpleJoystick::IsDis);
  EXPECT_FLOAT_EQ(H(), 0.0f);
  EXPECT_FLOAT_EQ(V(), 0.0f);
  rig.engine.Step(kDt);  // a finger at rest keeps the flag
  EXPECT_TRUE(SimpleJoystick::IsDis);

  rig.Up(press);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  EXPECT_FALSE(SimpleJoystick::DoubleDis);
  EXPECT_EQ(rig.baseRect->anchoredPosition, Vec2(0, 0));  // at rest again
  EXPECT_EQ(rig.stickRect->anchoredPosition, Vec2(0, 0));
}

TEST(Joystick, AFingerPastTheRangeDragsTheBaseOrStopsTheStick) {
  // MoveBase, SnapsToFinger, the base's shift and the stick's offset from the press point after
  // a finger is dragged 80 units right of it.
  const std::tuple<bool, bool, float, float> cases[] = {
      {true, true, 30.0f, 80.0f},  // the base is dragged along; the stick stays under the finger
      {false, true, 0.0f, 50.0f},  // the stick stops at the edge of its range
      {true, false, 0.0f, 50.0f},  // without snapping MoveBase drags nothing
  };
  for (const auto& [moveBase, snaps, baseShift, stickOffset] : cases) {
    SCOPED_TRACE(testing::Message() << "MoveBase " << moveBase << ", SnapsToFinger " << snaps);
    StickRig rig;
    rig.Make<SimpleJoystick>([&](SimpleJoystick& s) {
      s.MoveBase = moveBase;
      s.SnapsToFinger = snaps;
    });
    rig.Down(kRest);
    rig.Move(kRest + Vec2{80, 0});
    EXPECT_FLOAT_EQ(rig.baseRect->anchoredPosition.x, baseShift);
    EXPECT_FLOAT_EQ(rig.stickRect->anchoredPosition.x, stickOffset);
    EXPECT_FLOAT_EQ(H(), 1.0f);
    EXPECT_FLOAT_EQ(V(), 0.0f);
    // Dragging back 30 from the dragged-along base reads a partial push, not a full one.
    rig.Move(kRest + Vec2{50, 0});
    EXPECT_FLOAT_EQ(H(), moveBase && snaps ? 0.4f : 1.0f);
  }
}

TEST(Joystick, AHorizontalStickIgnoresVerticalMovement) {
  StickRig rig;
  rig.Make<SimpleJoystick>([](SimpleJoystick& s) { s.JoystickMoveAxis = ControlMovementDirection::Horizontal; });
  rig.Down(kRest);
  rig.Move(kRest + Vec2{30, 40});
  EXPECT_FLOAT_EQ(H(), 0.6f);
  EXPECT_FLOAT_EQ(V(), 0.0f);
  EXPECT_FLOAT_EQ(rig.stickRect->anchoredPosition.y, 0.0f);
}

TEST(Joystick, HideOnReleaseShowsTheStickOnlyWhileAFingerIsOnIt) {
  StickRig rig;
  rig.Make<SimpleJoystick>([](SimpleJoystick& s) { s.HideOnRelease = true; });
  GameObject& base = rig.baseRect->Object();
  EXPECT_FALSE(base.ActiveSelf());
  rig.Down(kRest);  // the hidden images do not take the press; the zone does
  EXPECT_TRUE(base.ActiveSelf());
  rig.Up(kRest);
  EXPECT_FALSE(base.ActiveSelf());
}

TEST(Joystick, CreatingAStickResetsTheClassWideFlags) {
  SimpleJoystick::walk = false;
  SimpleJoystick::run = true;
  SimpleJoystick::IsDis = true;
  SimpleJoystick::DoubleDis = true;
  StickRig rig;
  rig.Make();
  EXPECT_TRUE(SimpleJoystick::walk);
  EXPECT_FALSE(SimpleJoystick::run);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  EXPECT_FALSE(SimpleJoystick::DoubleDis);
}

TEST(Joystick, TheSensitiveStickShapesBothDirectionsThroughItsCurve) {
  // Default curve: the same values as the plain stick, negative ones included.
  {
    StickRig rig;
    rig.Make<SensitiveJoystick>();
    rig.Down(kRest);
    rig.Move(kRest + Vec2{-20, 35});
    EXPECT_FLOAT_EQ(H(), -0.4f);
    EXPECT_FLOAT_EQ(V(), 0.7f);
  }
  // Flat at 0, slope 2 at 1: Hermite gives 0.25 at 0.5, mirrored for negative values.
  {
    StickRig rig;
    rig.Make<SensitiveJoystick>([](SensitiveJoystick& s) {
      s.SensitivityCurve.SetKeys({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    });
    rig.Down(kRest);
    rig.Move(kRest + Vec2{25, -25});
    EXPECT_FLOAT_EQ(H(), 0.25f);
    EXPECT_FLOAT_EQ(V(), -0.25f);
  }
}

TEST(SensitivityCurve, HoldsItsEndValuesAndPassesThroughEveryKey) {
  const SensitivityCurve identity;
  for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(identity.Evaluate(t), t, 1e-6f);
  const SensitivityCurve curve({{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.2f, 3.0f, 3.0f}, {0.5f, 0.4f, 1.0f, 1.0f}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.2f);  // keys given out of order are sorted
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.4f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
}

}  // namespace
}  // namespace fh
