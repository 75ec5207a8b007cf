// A UI element's two placements: the handheld one, where it has one, is in force while the
// engine's layout is handheld, for its own rectangle, its children's and a move of it; a copy of
// the element keeps both.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"

namespace fh {
namespace {

void ExpectRect(const Rect& r, Vec2 min, Vec2 size, const char* what) {
  EXPECT_FLOAT_EQ(r.min.x, min.x) << what;
  EXPECT_FLOAT_EQ(r.min.y, min.y) << what;
  EXPECT_FLOAT_EQ(r.size.x, size.x) << what;
  EXPECT_FLOAT_EQ(r.size.y, size.y) << what;
}

TEST(RectTransform, TheHandheldPlacementIsInForceInTheHandheldLayoutOnly) {
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* box = engine.CreateObject("Box", canvas);
  auto* boxRect = box->AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{400, 200});
  boxRect->SetHandheld(RectTransform({0.0f, 0.0f}, {300, 200}, {600, 400}));
  // A child with no handheld placement of its own follows its parent's in either layout.
  GameObject* ok = engine.CreateObject("Ok", box);
  ok->AddComponent<RectTransform>(Vec2{0.5f, 0.0f}, Vec2{0, 50}, Vec2{100, 60});

  ExpectRect(boxRect->CanvasRect(), {440, 260}, {400, 200}, "the box, reference");
  ExpectRect(ok->GetComponent<RectTransform>()->CanvasRect(), {590, 280}, {100, 60}, "its child, reference");

  engine.SetCanvasLayout(CanvasLayout::Handheld);
  ExpectRect(boxRect->CanvasRect(), {0, 0}, {600, 400}, "the box, handheld");
  ExpectRect(ok->GetComponent<RectTransform>()->CanvasRect(), {250, 20}, {100, 60}, "its child, handheld");

  // A move in the handheld layout moves the handheld placement and leaves the reference one.
  boxRect->SetCanvasPosition({310, 220});
  ExpectRect(boxRect->CanvasRect(), {10, 20}, {600, 400}, "the box moved, handheld");
  const GameObject* copy = engine.Copy(*box, canvas);
  ExpectRect(copy->GetComponent<RectTransform>()->CanvasRect(), {10, 20}, {600, 400}, "its copy, handheld");
  engine.SetCanvasLayout(CanvasLayout::Reference);
  ExpectRect(boxRect->CanvasRect(), {440, 260}, {400, 200}, "the box, reference again");
  ExpectRect(copy->GetComponent<RectTransform>()->CanvasRect(), {440, 260}, {400, 200}, "its copy, reference");
}

}  // namespace
}  // namespace fh
