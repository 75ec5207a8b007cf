// The hunt camera's zoom over a rig and a target: where the store leaves it at the start, the
// wheel's and pinch's axis and the key moving it, the store keeping it, a broken stored value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hunt/CameraZoom.h"
#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

// Runs a real engine over a ProgressStore one frame at a time, drives the axis or key through
// Input and reads back the zoom, the orbit and the stored value. The scene builder fills in the
// fixture's pointers, so Start has to come before a test touches them. Tests about a stored value
// build an engine of their own, because the value must be in the store before the scene starts.
constexpr float kDt = 1.0f / 60.0f;

class CameraZoomTest : public ::testing::Test {
 protected:
  ProgressStore store;
  // Built from store, so it must stay declared after it.
  Engine engine{store, 5};
  CameraZoom* zoom = nullptr;
  OrbitCamera* orbit = nullptr;

  void Start() {
    engine.AddScene("s", [this](Engine& e) {
      GameObject* wolf = e.CreateObject("Wolf");
      GameObject* cam = e.CreateObject("Camera");
      zoom = cam->AddComponent<CameraZoom>();
      orbit = cam->AddComponent<OrbitCamera>();
      orbit->target = wolf;
      orbit->avoidObstacles = false;
      zoom->Orbit = orbit;
    });
    engine.StartScene(0);
    engine.Step(kDt);
  }
  // Measures from the point targetHeight above the wolf, so the result is the arm's real length,
  // not the distance asked for.
  float ArmFromWolf() const { return glm::length(orbit->Object().Position() - orbit->target->Position() - Vec3{0, orbit->targetHeight, 0}); }
};

TEST_F(CameraZoomTest, AFreshStoreOpensCloseAndTheStoredZoomOpensWhereItWasLeft) {
  Start();
  EXPECT_FLOAT_EQ(orbit->distance, zoom->CloseDistance);
  EXPECT_FLOAT_EQ(orbit->yAngle, zoom->ClosePitch);
  EXPECT_FALSE(store.Find("CameraZoom")) << "opening at the default writes nothing";

  ProgressStore kept;
  kept.Set(keys::kCameraZoom, 1.0f);
  Engine again{kept, 5};
  OrbitCamera* rig = nullptr;
  again.AddScene("s", [&](Engine& e) {
    GameObject* cam = e.CreateObject("Camera");
    auto* z = cam->AddComponent<CameraZoom>();
    rig = cam->AddComponent<OrbitCamera>();
    z->Orbit = rig;
  });
  again.StartScene(0);
  again.Step(kDt);
  // A default CameraZoom outside a scene supplies the expected far values.
  EXPECT_FLOAT_EQ(rig->distance, CameraZoom{}.FarDistance);
  EXPECT_FLOAT_EQ(rig->yAngle, CameraZoom{}.FarPitch);
}

TEST_F(CameraZoomTest, TheAxisMovesItWithinItsRangeAndTheStoreKeepsIt) {
  Start();
  Input& in = engine.System<Input>();
  // Two units give 0.4, so one unit moves the zoom 0.2; the frame at axis 0 must add nothing.
  in.SetAxis("Camera Zoom", 2.0f);  // two notches of the wheel back
  engine.Step(kDt);
  in.SetAxis("Camera Zoom", 0.0f);
  engine.Step(kDt);
  EXPECT_NEAR(zoom->Zoom, 0.4f, 1e-5f);
  EXPECT_NEAR(store.Get(keys::kCameraZoom), 0.4f, 1e-5f);
  EXPECT_GT(ArmFromWolf(), zoom->CloseDistance + 1.0f) << "the rig stands further off";

  // At 0.2 a unit this asks for a move of 8, which has to stop at 1.
  in.SetAxis("Camera Zoom", 40.0f);
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(zoom->Zoom, 1.0f);
  in.SetAxis("Camera Zoom", -40.0f);
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(zoom->Zoom, 0.0f);
  EXPECT_FLOAT_EQ(store.Get(keys::kCameraZoom), 0.0f);
}

TEST_F(CameraZoomTest, TheKeyStepsOutAndFromTheOverviewBackToClose) {
  Start();
  Input& in = engine.System<Input>();
  const float steps[] = {0.5f, 1.0f, 0.0f, 0.5f};
  for (float want : steps) {
    in.PressKey("V");
    engine.Step(kDt);
    // The release gets its own frame, so the next PressKey is a new press.
    in.ReleaseKey("V");
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(zoom->Zoom, want);
  }
}

TEST_F(CameraZoomTest, AStoredZoomOutOfRangePlaysAsTheNearest) {
  const float cases[][2] = {{7.0f, 1.0f}, {-3.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    ProgressStore s;
    s.Set(keys::kCameraZoom, c[0]);
    Engine e{s, 5};
    CameraZoom* z = nullptr;
    // Orbit stays unset here, so the zoom also has to run a frame without a camera.
    e.AddScene("s", [&](Engine& en) { z = en.CreateObject("Camera")->AddComponent<CameraZoom>(); });
    e.StartScene(0);
    e.Step(kDt);
    EXPECT_FLOAT_EQ(z->Zoom, c[1]) << "stored " << c[0];
  }
}

}  // namespace
}  // namespace fh
