// What the 3D view draws, decided headless: small prey stays on the field as far as the ground
// is drawn at every quality, and is drawn at least a few pixels tall however far off it is; a
// creature switches to its coarse mesh by how many pixels tall it stands in the 3D pass.
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/SceneView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "scenes/AnimalKit.h"

namespace fh {
namespace {

// A camera at the origin looking along +z, animals' layer limited to 100 m as the hunt does.
SceneView HuntView(Engine& e, int quality) {
  GameObject* cam = e.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>(60.0f, 0.3f, 1000.0f, true);
  LayerDistances limits{};
  limits[kAnimalLayer] = 100.0f;
  camera->SetLayerCullDistances(limits);
  e.SetQualityLevel(quality);
  return FindSceneView(e);
}

TEST(SceneView, APreyAnimalIsDrawnAsFarAsTheGroundAtEveryQuality) {
  struct Case {
    int quality;
    Vec3 at;
    bool byLayer, asCreature;
  } cases[] = {
      {1, {0, 0, 40}, true, true},     // near: both
      {1, {0, 0, 80}, false, true},    // LOW cuts the layer to 55 m; the ground goes on
      {3, {0, 0, 300}, false, true},   // past the layer's 100 m at HIGH, still on the ground
      {1, {0, 0, 560}, false, false},  // past LOW's far plane (550 m): nothing is drawn there
      {3, {0, 0, -60}, false, false},  // behind the eye
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "quality " << c.quality << " at z " << c.at.z);
    ProgressStore store;
    Engine e(store, 1);
    const SceneView view = HuntView(e, c.quality);
    const Frustum frustum(view.Projection(16.0f / 9.0f) * view.View());
    EXPECT_EQ(IsVisible(view, frustum, c.at, 0.3f, kAnimalLayer), c.byLayer);
    EXPECT_EQ(IsCreatureVisible(view, frustum, c.at, 0.3f), c.asCreature);
  }
}

TEST(SceneView, AFarCreatureIsDrawnAtLeastItsLeastShareOfTheView) {
  ProgressStore store;
  Engine e(store, 1);
  const SceneView view = HuntView(e, 3);
  const float seen1m = 2.0f * std::tan(glm::radians(30.0f));  // the view's height 1 m away
  struct Case {
    float height, distance;
  } cases[] = {{0.45f, 10.0f}, {0.45f, 60.0f}, {0.45f, 150.0f}, {2.1f, 150.0f}, {0.45f, 900.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " m at " << c.distance << " m");
    const float boost = CreatureBoost(view, c.height, c.distance);
    const float unaided = c.height / (seen1m * c.distance);
    if (unaided >= kMinCreatureShare) {
      EXPECT_EQ(boost, 1.0f) << "tall enough as it is";
    } else if (unaided * kMaxCreatureBoost >= kMinCreatureShare) {
      EXPECT_NEAR(unaided * boost, kMinCreatureShare, 1e-5f) << "enlarged to the least share, no more";
    } else {
      EXPECT_EQ(boost, kMaxCreatureBoost) << "never more than the cap";
    }
  }
  // The cases meet every branch: a rabbit near, a rabbit far, a moose far, a rabbit out of reach.
  EXPECT_EQ(CreatureBoost(view, 0.45f, 10.0f), 1.0f);
  EXPECT_GT(CreatureBoost(view, 0.45f, 150.0f), 2.0f);
  EXPECT_EQ(CreatureBoost(view, 0.45f, 900.0f), kMaxCreatureBoost);
}

TEST(SceneView, ACreatureIsDrawnCoarseOnlyOnceItStandsFewPixelsTall) {
  ProgressStore store;
  Engine e(store, 1);
  const SceneView view = HuntView(e, 1);
  const float seen1m = 2.0f * std::tan(glm::radians(30.0f));
  // How far off `height` metres stand `pixels` tall in a pass `passHeight` pixels high.
  auto distanceFor = [&](float height, float pixels, int passHeight) {
    return height * static_cast<float>(passHeight) / (pixels * seen1m);
  };
  struct Case {
    float height;
    int passHeight;
  } cases[] = {{0.8f, 720}, {0.8f, 360}, {2.1f, 720}, {0.45f, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " m in a pass " << c.passHeight << " high");
    const float at = distanceFor(c.height, kCoarseCreatureBelowPixels, c.passHeight);
    EXPECT_EQ(ChooseCreatureDetail(view, c.height, 0.97f * at, c.passHeight), art::Detail::Full);
    EXPECT_EQ(ChooseCreatureDetail(view, c.height, 1.03f * at, c.passHeight), art::Detail::Coarse);
  }
  // The wolf 6 m behind the camera's eye at half scale stays full; a deer across the clearing is
  // coarse at any scale; the switch comes nearer as the pass shrinks and farther for a taller kind.
  EXPECT_EQ(ChooseCreatureDetail(view, 0.8f, 6.0f, 360), art::Detail::Full);
  EXPECT_EQ(ChooseCreatureDetail(view, 1.5f, 60.0f, 720), art::Detail::Coarse);
  EXPECT_EQ(ChooseCreatureDetail(view, 0.8f, 12.0f, 720), art::Detail::Full);
  EXPECT_EQ(ChooseCreatureDetail(view, 0.8f, 12.0f, 180), art::Detail::Coarse);
  EXPECT_EQ(ChooseCreatureDetail(view, 0.8f, 6.0f, 180), art::Detail::Coarse);
  EXPECT_EQ(ChooseCreatureDetail(view, 2.1f, 6.0f, 180), art::Detail::Full);
}

}  // namespace
}  // namespace fh
