// Every screen the scenes build, laid out on the canvas of a phone held sideways, a wide and a
// 4:3 monitor: each control (a button, a text field, a touch zone) lies inside the canvas, and
// no two controls of one page cover each other (a panel over another page is meant to cover it).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "progress/SceneIndices.h"
#include "tests/support/FreshScene.h"
#include "tests/support/UiPages.h"

namespace fh {
namespace {

using test::IsControl;
using test::PageOf;

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 0.5f;  // controls that only touch do not cover each other
  return a.min.x + kTouch < b.Max().x && b.min.x + kTouch < a.Max().x && a.min.y + kTouch < b.Max().y &&
         b.min.y + kTouch < a.Max().y;
}

struct Shown {
  std::string path;
  Rect rect;
};

// Every control of the scene, hidden or shown, by page.
std::map<const GameObject*, std::vector<const GameObject*>> ControlsByPage(const Engine& engine) {
  std::map<const GameObject*, std::vector<const GameObject*>> pages;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (o.Parent() && IsControl(o) && o.GetComponent<RectTransform>()) pages[PageOf(o)].push_back(&o);
    for (const GameObject* child : o.Children()) walk(*child);
  };
  for (const GameObject* root : engine.Roots()) walk(*root);
  return pages;
}

TEST(ScreenLayout, EveryControlLiesOnTheCanvasAndNoneCoversAnotherOfItsPage) {
  const Vec2 canvases[] = {
      {1280, 720},      // the reference
      {1558.15f, 720},  // a phone held sideways (844 x 390 or 2340 x 1080)
      {1280, 960},      // 4:3
      {1280, 800},      // 16:10
  };
  for (int scene : {kMenuSceneIndex, kHuntSceneIndex}) {  // the boot splash has no controls
    test::FreshScene built(scene);
    Engine& engine = built.engine;
    const auto pages = ControlsByPage(engine);
    ASSERT_FALSE(pages.empty()) << "scene " << scene;
    for (const Vec2 canvas : canvases) {
      engine.SetCanvasSize(canvas);
      const std::string at = " on a canvas of " + std::to_string(static_cast<int>(canvas.x)) + " x " +
                             std::to_string(static_cast<int>(canvas.y));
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
