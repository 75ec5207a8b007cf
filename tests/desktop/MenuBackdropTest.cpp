// The menu's 3D backdrop seen through its camera: no tree of it stands behind the title, at the
// reference shape, a phone held sideways, 16:10 and 4:3.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/SceneView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/RectTransform.h"
#include "progress/SceneIndices.h"
#include "tests/support/FreshScene.h"

namespace fh {
namespace {

// The canvas rectangle a world box covers on a canvas of `canvas` units (the 3D view fills the
// window as the canvas does).
Rect OnCanvas(const SceneView& view, Vec2 canvas, Vec3 centre, Vec3 size) {
  const glm::mat4 vp = view.Projection(canvas.x / canvas.y) * view.View();
  Vec2 lo{1e9f}, hi{-1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p = centre + 0.5f * size * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 at = (ndc * 0.5f + 0.5f) * canvas;
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
  }
  return {lo, hi - lo};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST(MenuBackdrop, NoTreeStandsBehindTheTitle) {
  test::FreshScene menu(kMenuSceneIndex);
  Engine& engine = menu.engine;
  GameObject* world = engine.FindByPath("MenuWorld");
  GameObject* title = engine.FindByPath("Canvas/MainMenuItems/Title");
  ASSERT_TRUE(world && title);
  const SceneView view = FindSceneView(engine);
  int trees = 0;
  for (const Vec2 canvas : {Vec2(1280, 720), Vec2(1558.15f, 720), Vec2(1280, 800), Vec2(1280, 960)}) {
    engine.SetCanvasSize(canvas);
    const Rect words = title->GetComponent<RectTransform>()->CanvasRect();
    for (const GameObject* o : world->Children()) {
      const MeshVisual* tree = o->GetComponent<MeshVisual>();
      if (!tree || tree->shape != Shape::Model) continue;
      ++trees;
      const Rect seen = OnCanvas(view, canvas, o->Position(), tree->size);
      EXPECT_FALSE(Overlap(seen, words)) << o->Name() << " stands behind the title on a canvas of " << canvas.x << " x "
                                         << canvas.y << ": " << seen.min.x << "," << seen.min.y << " to "
                                         << seen.Max().x << "," << seen.Max().y;
    }
  }
  EXPECT_GT(trees, 0);
}

}  // namespace
}  // namespace fh
