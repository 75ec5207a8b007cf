// What the menu lays over a page keeps clear of what it should leave in sight: the shop's
// floating not-enough text rises clear of the wolf's browse arrows, and the tutorial's last step
// frames the settings it explains instead of lying over them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/CarSelectionScript.h"
#include "menus/TutorialScript.h"
#include "platform/CanvasLayout.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "progress/SceneIndices.h"
#include "kinds/StoreKeys.h"
#include "tests/support/FreshScene.h"

namespace fh {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// The reference layout on a monitor's shapes, and the handheld one on a phone held sideways.
struct Screen {
  Vec2 canvas;
  CanvasLayout layout;
};
const Screen kScreens[] = {{{1280, 720}, CanvasLayout::Reference},
                           {{1558.15f, 720}, CanvasLayout::Reference},
                           {{1280, 960}, CanvasLayout::Reference},
                           {{1558.15f, 720}, CanvasLayout::Handheld},
                           {{1440, 720}, CanvasLayout::Handheld}};
std::string At(const Screen& screen) {
  return ", canvas " + std::to_string(static_cast<int>(screen.canvas.x)) +
         (screen.layout == CanvasLayout::Handheld ? " handheld" : "");
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}
bool Contains(const Rect& outer, const Rect& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.Max().x >= inner.Max().x &&
         outer.Max().y >= inner.Max().y;
}
Rect RectOf(Engine& engine, const std::string& path) {
  const GameObject* o = engine.FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->GetComponent<RectTransform>()->CanvasRect() : Rect{};
}

TEST(MenuClearance, TheNotEnoughTextRisesClearOfTheBrowseArrows) {
  for (const Screen& screen : kScreens) {
    test::FreshScene built(kMenuSceneIndex);
    Engine& engine = built.engine;
    engine.SetCanvasSize(screen.canvas);
    engine.SetCanvasLayout(screen.layout);
    GameObject* shop = engine.FindByPath("Canvas/AnimalSelection");
    shop->SetActive(true);
    auto* s = shop->GetComponent<CarSelectionScript>();
    // A skill the fresh store's 0 Diamonds cannot pay for, then a ground.
    for (const std::function<void()>& refuse : std::vector<std::function<void()>>{
             [&] { s->checkskillstatus(2); s->buyskillbtnclicked(); }, [&] { s->BuyEnvBtnClicked(2); }}) {
      refuse();
      const Rect left = RectOf(engine, "Canvas/AnimalSelection/LeftArrow");
      const Rect right = RectOf(engine, "Canvas/AnimalSelection/RightArrow");
      int framesSeen = 0;
      for (int frame = 0; frame < 150; ++frame) {
        for (const GameObject* child : shop->Children()) {
          if (child->Name() != "NotEnoughText" || !child->ActiveInHierarchy()) continue;
          ++framesSeen;
          const Rect text = child->GetComponent<RectTransform>()->CanvasRect();
          EXPECT_FALSE(Overlap(text, left)) << "under the left arrow at frame " << frame << At(screen);
          EXPECT_FALSE(Overlap(text, right)) << "under the right arrow at frame " << frame << At(screen);
        }
        engine.Step(kStep);
      }
      EXPECT_GT(framesSeen, 30) << "the refusal floats its text";
    }
  }
}

TEST(MenuClearance, TheTutorialsLastStepFramesTheSettingsAndLeavesThemInSight) {
  for (const Screen& screen : kScreens) {
    test::FreshScene built(kMenuSceneIndex);
    Engine& engine = built.engine;
    engine.SetCanvasSize(screen.canvas);
    engine.SetCanvasLayout(screen.layout);
    engine.FindByPath("Canvas/MainMenuItems")->SetActive(true);
    GameObject* tutorial = engine.FindByPath("Canvas/TutorialRoot");
    tutorial->SetActive(true);
    engine.Step(kStep);
    auto* t = tutorial->GetComponent<TutorialScript>();
    const Rect settings = RectOf(engine, "Canvas/MainMenuItems/Settings");

    // Before the last step the settings lie under the dim like the rest of the page.
    auto coveringSettings = [&] {
      std::vector<std::string> over;
      std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.ActiveInHierarchy()) return;
        const Image* image = o.GetComponent<Image>();
        if (image && image->color.a > 0.0f && Overlap(o.GetComponent<RectTransform>()->CanvasRect(), settings))
          over.push_back(o.Path());
        for (const GameObject* child : o.Children()) walk(*child);
      };
      walk(*tutorial);
      return over;
    };
    EXPECT_FALSE(coveringSettings().empty()) << "the first step dims the settings";
    for (int step = 1; step <= 4; ++step) t->OkbtnClicked();

    GameObject* frame = t->Btns[4];
    ASSERT_TRUE(frame->ActiveInHierarchy());
    const Rect framed = frame->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_TRUE(Contains(framed, settings)) << "the highlight goes round the settings" << At(screen);
    for (const std::string& path : coveringSettings())
      ADD_FAILURE() << path << " lies over the settings the last step explains" << At(screen);
    // The hand points at the frame from beside it.
    EXPECT_FALSE(Overlap(t->Hands[4]->GetComponent<RectTransform>()->CanvasRect(), settings)) << At(screen);
    // The rest of the page stays dimmed: a point left of the settings is under a dim piece.
    bool dimmedBeside = false;
    for (const GameObject* child : tutorial->Children()) {
      const Image* image = child->GetComponent<Image>();
      const Rect r = child->GetComponent<RectTransform>()->CanvasRect();
      const Vec2 beside{settings.min.x - 40.0f, settings.min.y + 0.5f * settings.size.y};
      if (child->ActiveInHierarchy() && image && image->color.a > 0.5f && r.min.x <= beside.x && beside.x <= r.Max().x &&
          r.min.y <= beside.y && beside.y <= r.Max().y)
        dimmedBeside = true;
    }
    EXPECT_TRUE(dimmedBeside) << At(screen);
  }
}

}  // namespace
}  // namespace fh
