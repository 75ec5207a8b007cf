// The follow camera: its spring arm before a tree and above the ground, and its easing round
// behind a walking target.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Navigation.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"
#include "platform/SolidBodies.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct OrbitCameraTest : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* wolf = nullptr;
  GameObject* tree = nullptr;
  OrbitCamera* orbit = nullptr;

  void SetUp() override {
    engine.AddScene("hunt", [&](Engine& e) {
      e.System<Navigation>().SetGround({-50, -50}, {50, 50}, [](float, float z) { return -0.5f * z; });
      wolf = e.CreateObject("Wolf");
      wolf->AddComponent<SolidBody>(0.35f);
      // A trunk 4 behind the wolf, where the camera would stand (it looks along +z).
      tree = e.CreateObject("Tree");
      tree->SetPosition({0.0f, 5.0f, -4.0f});
      tree->AddComponent<BoxCollider>(Vec3{1.0f, 10.0f, 1.0f}, Vec3{0.0f}, false);
      orbit = e.CreateObject("Camera")->AddComponent<OrbitCamera>();
      orbit->target = wolf;
      orbit->distance = 8.0f;
      orbit->yAngle = 10.0f;
      orbit->targetHeight = 1.0f;
      orbit->groundClearance = 0.5f;
      orbit->horizontalAxisName = "Camera X";
      orbit->horizontalSpeed = 90.0f;
    });
    engine.StartScene(0);
    engine.Step(kDt);
  }
  void Run(float seconds) { test::RunFrames(engine, seconds, kDt); }
  Vec3 Cam() const { return orbit->Object().Position(); }
};

TEST_F(OrbitCameraTest, TheArmStopsShortOfATreeAndGrowsBackOnceItIsGone) {
  // The arm runs from (0, 1, 0) back and up; the trunk's near face, with the margin, is at z -3.15.
  EXPECT_LT(orbit->ArmLength(), 3.3f);
  EXPECT_GE(Cam().z, -3.15f - 1e-3f);

  tree->SetActive(false);
  engine.System<SolidBodies>().Refresh();
  engine.Step(kDt);
  EXPECT_LT(orbit->ArmLength(), 4.0f);  // grows back gently, not in one frame
  Run(3.0f);
  EXPECT_NEAR(orbit->ArmLength(), 8.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, TheCameraStaysAboveTheGround) {
  // Behind the wolf (z < 0) the ground rises: at z -8 it is 4 high, above the arm's end.
  tree->SetActive(false);
  engine.System<SolidBodies>().Refresh();
  Run(3.0f);
  EXPECT_NEAR(Cam().y, 0.5f * -Cam().z + 0.5f, 1e-3f);
}

TEST_F(OrbitCameraTest, ItEasesBehindAWolfWalkingAwayButNotOneWalkingAcrossOrTowardIt) {
  tree->SetActive(false);
  engine.System<SolidBodies>().Refresh();
  orbit->followRate = 2.0f;
  auto walk = [&](float yaw, float seconds) {
    wolf->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      wolf->SetPosition(wolf->Position() + wolf->Forward() * (4.0f * kDt));
      engine.Step(kDt);
    }
  };
  struct Case {
    float yaw;      // the wolf's heading; the camera starts at 0
    float settles;  // where the camera's heading is after 3 s
  };
  for (Case k : {Case{40.0f, 40.0f}, Case{-60.0f, 300.0f}, Case{90.0f, 0.0f}, Case{180.0f, 0.0f}}) {
    SCOPED_TRACE(k.yaw);
    wolf->SetPosition({0.0f, 0.0f, 0.0f});
    orbit->SetHorizontalAxis(0.0f);
    walk(k.yaw, 3.0f);
    EXPECT_NEAR(orbit->HorizontalAxis(), k.settles, 1.5f);
  }

  // A turn through the axis holds the easing for a while.
  wolf->SetPosition({0.0f, 0.0f, 0.0f});
  orbit->SetHorizontalAxis(0.0f);
  Input& in = engine.System<Input>();
  in.SetAxis("Camera X", 1.0f);
  engine.Step(kDt);
  in.SetAxis("Camera X", 0.0f);
  const float turned = orbit->HorizontalAxis();
  walk(60.0f, 1.0f);
  EXPECT_NEAR(orbit->HorizontalAxis(), turned, 1e-3f);
  walk(60.0f, 4.0f);
  EXPECT_NEAR(orbit->HorizontalAxis(), 60.0f, 1.5f);
}

}  // namespace
}  // namespace fh
