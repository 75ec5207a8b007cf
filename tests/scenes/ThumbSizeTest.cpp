// Every control the scenes build, laid out as a phone held sideways shows it: its smaller side at
// least a thumb's 48 CSS px, and at least 8 px clear of every other control of its page. Each
// offender is named with its page (the screen or dialog it stands on); the smallest size and gap
// of every page are printed, the figures a layout change is judged by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "progress/SceneIndices.h"
#include "tests/support/FreshScene.h"
#include "tests/support/UiPages.h"

namespace fh {
namespace {

constexpr float kThumbPx = 48.0f;  // the smaller side of a control, in CSS px
constexpr float kGapPx = 8.0f;     // between two controls of one page

// The shortest distance between two rectangles (0 when they touch or overlap).
float Gap(const Rect& a, const Rect& b) {
  const float dx = std::max({0.0f, b.min.x - a.Max().x, a.min.x - b.Max().x});
  const float dy = std::max({0.0f, b.min.y - a.Max().y, a.min.y - b.Max().y});
  return std::hypot(dx, dy);
}

std::string PageName(const GameObject* page) { return page->Parent() ? page->Path() : page->Name() + " (canvas)"; }

TEST(ThumbSize, OnAPhoneHeldSidewaysEveryControlIsAThumbWideAndAThumbsGapFromItsNeighbours) {
  const Vec2 phones[] = {{844, 390}, {740, 360}};  // CSS px
  for (int scene : {kMenuSceneIndex, kHuntSceneIndex}) {
    test::FreshScene built(scene);
    Engine& engine = built.engine;
    const auto pages = test::ControlsByPage(engine);
    ASSERT_FALSE(pages.empty()) << "scene " << scene;
    for (const Vec2 phone : phones) {
      // The canvas keeps its reference height: this many CSS px per canvas unit.
      const float px = phone.y / kReferenceCanvas.y;
      engine.SetCanvasSize({phone.x / px, kReferenceCanvas.y});
      engine.SetCanvasLayout(CanvasLayout::Handheld);
      const std::string at = " at " + std::to_string(static_cast<int>(phone.x)) + " x " +
                             std::to_string(static_cast<int>(phone.y)) + " CSS px";
      std::printf("%s\n", at.c_str() + 1);
      for (const auto& [page, controls] : pages) {
        float smallest = std::numeric_limits<float>::infinity();
        float closest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < controls.size(); ++i) {
          const Rect a = controls[i]->GetComponent<RectTransform>()->CanvasRect();
          const float side = std::min(a.size.x, a.size.y) * px;
          smallest = std::min(smallest, side);
          EXPECT_GE(side, kThumbPx) << PageName(page) << ": " << controls[i]->Name() << " is " << a.size.x * px << " x "
                                    << a.size.y * px << " px" << at;
          for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const float gap = Gap(a, controls[j]->GetComponent<RectTransform>()->CanvasRect()) * px;
            closest = std::min(closest, gap);
            EXPECT_GE(gap, kGapPx) << PageName(page) << ": " << controls[i]->Name() << " and " << controls[j]->Name()
                                   << " are " << gap << " px apart" << at;
          }
        }
        if (std::isinf(closest))
          std::printf("  %-60s smallest %5.1f px, alone\n", PageName(page).c_str(), smallest);
        else
          std::printf("  %-60s smallest %5.1f px, closest %5.1f px\n", PageName(page).c_str(), smallest, closest);
      }
    }
  }
}

}  // namespace
}  // namespace fh
