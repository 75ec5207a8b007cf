// The small movers beside the stick: FollowScript's timing around 3 units, CameraMove's turn and
// flight, and TutorialFalse on levels 1 and 2.
#include <gtest/gtest.h>

#include "hunt/CameraMove.h"
#include "hunt/FollowScript.h"
#include "hunt/TutorialFalse.h"
#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60;

TEST(FollowScript, FollowsAtOneUnitPerSecondUntilCloserThanThree) {
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* target = engine.CreateObject("Target");
  target->SetPosition({10, 0, 0});
  GameObject* follower = engine.CreateObject("Follower");
  auto* f = follower->AddComponent<FollowScript>();
  f->Target = target;

  engine.Step(1.0f);
  EXPECT_NEAR(follower->Position().x, 1.0f, 1e-5f);
  // One more second reaches 3 units exactly (at 3 it still moves); it stops on the first frame
  // that ends closer than 3, just after 7 s.
  int frames = 0;
  while (f->isDis && frames < 1000) engine.Step(kDt), ++frames;
  const double stoppedAt = engine.GameTime();
  EXPECT_GT(stoppedAt, 7.0);
  EXPECT_LT(stoppedAt, 7.0 + 2 * kDt);
  EXPECT_LT(f->Dis, 3.0f);
  const Vec3 waiting = follower->Position();
  for (int i = 0; i < 30; ++i) engine.Step(kDt);
  EXPECT_EQ(follower->Position(), waiting);

  target->SetPosition({11, 0, 0});  // 3 or more away again
  engine.Step(kDt);                 // this frame sees it
  EXPECT_TRUE(f->isDis);
  engine.Step(kDt);
  EXPECT_GT(follower->Position().x, waiting.x);
}

TEST(CameraMove, TurnsByTheMouseThenFliesAlongItsYawedAxes) {
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* cam = engine.CreateObject("Cam");
  auto* move = cam->AddComponent<CameraMove>();
  Input& in = engine.System<Input>();
  in.MoveMouse({300.0f, 0.0f});  // "Mouse X" 30 -> 90 degrees of yaw
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(move->X, 90.0f);
  in.PressKey("W");
  engine.Step(0.5f);
  // Facing +X after a 90 degree yaw: 20 units/s for 0.5 s.
  EXPECT_NEAR(cam->Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(cam->Position().z, 0.0f, 1e-4f);
}

TEST(TutorialFalse, RemovesTheStickTriggerOnLevelOneOnly) {
  for (int level : {0 /* no key: level 1 */, 1, 2}) {
    SCOPED_TRACE(level);
    ProgressStore store;
    if (level) store.SetInt("CurrentLevel", level);
    Engine engine{store, 1};
    GameObject* stick = engine.CreateObject("Stick");
    stick->AddComponent<EventTrigger>();
    auto* t = stick->AddComponent<TutorialFalse>();
    EXPECT_TRUE(t->Call("TutorialFalse"));
    engine.Step(kDt);
    EXPECT_EQ(stick->GetComponent<EventTrigger>() == nullptr, level != 2);
  }
}

}  // namespace
}  // namespace fh
