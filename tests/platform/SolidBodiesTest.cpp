// Solid bodies against a trunk, under a crown and against each other, and the camera's sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/SolidBodies.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

struct SolidBodiesTest : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* wolf = nullptr;
  GameObject* bear = nullptr;

  void SetUp() override {
    engine.AddScene("forest", [&](Engine& e) {
      // A tree at the origin: a trunk 1 across and 10 high, a crown of radius 3 from 6 to 12.
      GameObject* tree = e.CreateObject("Tree");
      tree->SetPosition({0.0f, 5.0f, 0.0f});
      tree->AddComponent<BoxCollider>(Vec3{1.0f, 10.0f, 1.0f}, Vec3{0.0f}, false);
      tree->AddComponent<SphereCollider>(3.0f, Vec3{0.0f, 4.0f, 0.0f}, false);
      // A trigger is no obstacle.
      e.CreateObject("Coin")->AddComponent<SphereCollider>(2.0f);
      wolf = e.CreateObject("Wolf");
      wolf->SetPosition({-5.0f, 0.0f, 0.0f});
      wolf->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x, its capsule along x
      wolf->AddComponent<SolidBody>(0.5f, 1.2f, 2.0f, 0.5f);
      bear = e.CreateObject("Bear");
      bear->SetPosition({-5.0f, 0.0f, 20.0f});
      bear->AddComponent<SolidBody>(1.0f, 1.5f, 1.0f);
    });
    engine.StartScene(0);
    engine.Step(kDt);
  }
};

TEST_F(SolidBodiesTest, ABodyStopsAtTheTrunkAndSlidesRoundIt) {
  EXPECT_EQ(engine.System<SolidBodies>().ObstacleCount(), 2u);
  // Straight at the trunk: it stops where its nose (the capsule's front) touches it.
  for (int i = 0; i < 120; ++i) {
    wolf->SetPosition(wolf->Position() + Vec3{0.1f, 0.0f, 0.0f});
    engine.Step(kDt);
  }
  EXPECT_NEAR(Flat(wolf->Position(), Vec3{0.0f}), 1.5f, 1e-4f);  // trunk half width + radius + reach
  EXPECT_LT(wolf->Position().x, 0.0f);

  // Slightly off centre it is turned aside and gets past.
  wolf->SetPosition({-5.0f, 0.0f, 0.3f});
  for (int i = 0; i < 120; ++i) {
    wolf->SetPosition(wolf->Position() + Vec3{0.1f, 0.0f, 0.0f});
    engine.Step(kDt);
    EXPECT_GE(Flat(wolf->Position(), Vec3{0.0f}), 1.0f - 1e-4f);
  }
  EXPECT_GT(wolf->Position().x, 3.0f);
}

TEST_F(SolidBodiesTest, TheCrownStopsOnlyWhatReachesUpToIt) {
  // At 2 from the trunk, well inside the crown's circle: a wolf stands there, a body raised
  // to the crown's height is pushed out of it.
  wolf->SetPosition({2.0f, 0.0f, 0.0f});
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(wolf->Position().x, 2.0f);
  wolf->SetPosition({2.0f, 8.5f, 0.0f});
  engine.Step(kDt);
  EXPECT_NEAR(wolf->Position().x, 4.0f, 1e-4f);  // its back end 0.5 behind, clear of the crown
}

TEST_F(SolidBodiesTest, OverlappingBodiesPartByTheOthersShareOfTheWeight) {
  wolf->SetPosition({-5.0f, 0.0f, 20.0f});
  bear->SetPosition({-4.0f, 0.0f, 20.0f});  // bodies meet as circles, whatever their reach  // 1 apart, 1.5 wanted
  engine.Step(kDt);
  EXPECT_NEAR(Flat(wolf->Position(), bear->Position()), 1.5f, 1e-4f);
  EXPECT_NEAR(wolf->Position().x, -5.0f - 0.5f / 3.0f, 1e-4f);  // the heavier wolf gives a third
  EXPECT_NEAR(bear->Position().x, -4.0f + 1.0f / 3.0f, 1e-4f);

  // Bodies at different heights do not meet; a hidden body is no body.
  bear->SetPosition({-5.0f, 3.0f, 20.0f});
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(bear->Position().x, -5.0f);
  bear->SetPosition({-5.0f, 0.0f, 20.0f});
  bear->SetActive(false);
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(bear->Position().x, -5.0f);
}

TEST_F(SolidBodiesTest, TheSweepMeetsTrunkAndCrownAndPassesClearWays) {
  const SolidBodies& bodies = engine.System<SolidBodies>();
  struct Case {
    const char* name;
    Vec3 from, to;
    float expected;
  };
  const Case cases[] = {
      {"into the trunk", {-10, 1, 0}, {10, 1, 0}, (10.0f - 0.5f - 0.25f) / 20.0f},
      {"into the crown", {-10, 9, 0}, {10, 9, 0}, (10.0f - 3.0f - 0.25f) / 20.0f},
      {"beside the tree", {-10, 1, 5}, {10, 1, 5}, 1.0f},
      {"over the crown", {-10, 13, 0}, {10, 13, 0}, 1.0f},
      {"short of the trunk", {-10, 1, 0}, {-2, 1, 0}, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(bodies.SweepObstacles(k.from, k.to, 0.25f), k.expected, 1e-4f);
  }
}

}  // namespace
}  // namespace fh
