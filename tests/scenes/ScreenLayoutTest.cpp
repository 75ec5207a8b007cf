// Every screen the scenes build, laid out on the canvas of a phone held sideways (in the handheld
// layout), a wide and a 4:3 monitor: each control (a button, a text field, a touch zone) lies inside the canvas, and
// no two controls of one page cover each other (a panel over another page is meant to cover it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "progress/SceneIndices.h"
#include "tests/support/FreshScene.h"
#include "tests/support/ScreenShapes.h"
#include "tests/support/UiPages.h"

namespace fh {
namespace {

using test::ControlsByPage;

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 0.5f;  // controls that only touch do not cover each other
  return a.min.x + kTouch < b.Max().x && b.min.x + kTouch < a.Max().x && a.min.y + kTouch < b.Max().y &&
         b.min.y + kTouch < a.Max().y;
}

struct Shown {
  std::string path;
  Rect rect;
};

TEST(ScreenLayout, EveryControlLiesOnTheCanvasAndNoneCoversAnotherOfItsPage) {
  for (int scene : {kMenuSceneIndex, kHuntSceneIndex}) {  // the boot splash has no controls
    test::FreshScene built(scene);
    Engine& engine = built.engine;
    const auto pages = ControlsByPage(engine);
    ASSERT_FALSE(pages.empty()) << "scene " << scene;
    for (const test::ScreenShape& screen : test::kScreenShapes) {
      screen.ApplyTo(engine);
      const Vec2 canvas = screen.canvas;
      const std::string at = screen.At();
      for (const auto& [page, controls] : pages) {
        std::vector<Shown> shown;
        for (const GameObject* c : controls) shown.push_back({c->Path(), c->GetComponent<RectTransform>()->CanvasRect()});
        for (std::size_t i = 0; i < shown.size(); ++i) {
          const Rect& r = shown[i].rect;
          EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.Max().x <= canvas.x + 0.5f && r.Max().y <= canvas.y + 0.5f)
              << shown[i].path << " leaves the screen" << at << ": " << r.min.x << "," << r.min.y << " size "
              << r.size.x << " x " << r.size.y;
          for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(r, shown[j].rect)) << shown[i].path << " covers " << shown[j].path << at;
        }
      }
    }
  }
}

}  // namespace
}  // namespace fh
