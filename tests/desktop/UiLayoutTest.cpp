// The pure parts of the front end: where the reference canvas sits in a window, which element a
// window point lands on, text breaking, the minimap's projection, the remembered window size,
// the frame time and the model library.
#include <gtest/gtest.h>

#include <set>

#include "desktop/AdOverlay.h"
#include "desktop/Font.h"
#include "desktop/FrameClock.h"
#include "desktop/Minimap.h"
#include "desktop/Models.h"
#include "desktop/UiLayout.h"
#include "desktop/Window.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "platform/UiEventSystem.h"
#include "scenes/SceneKit.h"

namespace fh {
namespace {

TEST(CanvasMapping, FitsTheReferenceCanvasUniformlyAndCentred) {
  struct Case {
    int w, h;
    float scale;
    Vec2 offset;
  };
  const Case cases[] = {
      {1280, 720, 1.0f, {0, 0}},      // the reference size
      {1920, 1080, 1.5f, {0, 0}},     // the same shape, larger
      {640, 360, 0.5f, {0, 0}},
      {1280, 1024, 1.0f, {0, 152}},   // taller: bars above and below
      {2560, 720, 1.0f, {640, 0}},    // wider: bars left and right
  };
  for (const Case& c : cases) {
    const CanvasMapping m = CanvasMapping::ForWindow(c.w, c.h);
    EXPECT_FLOAT_EQ(m.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(m.offset.x, c.offset.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(m.offset.y, c.offset.y) << c.w << "x" << c.h;
  }
}

TEST(CanvasMapping, WindowPointsAndCanvasPointsConvertBothWays) {
  const CanvasMapping m = CanvasMapping::ForWindow(1920, 1200);  // scale 1.5, 60 px bars
  // The canvas's bottom-left corner is the window's lower bar edge; y flips.
  EXPECT_EQ(m.ToWindow({0, 0}), Vec2(0, 1140));
  EXPECT_EQ(m.ToWindow({1280, 720}), Vec2(1920, 60));
  EXPECT_EQ(m.ToCanvas({960, 600}), Vec2(640, 360));
  for (Vec2 p : {Vec2(10, 20), Vec2(1279, 719), Vec2(640, 0)}) {
    const Vec2 back = m.ToCanvas(m.ToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

TEST(CanvasMapping, FullScreenPanelsCoverTheBarsButOtherElementsDoNot) {
  const CanvasMapping m = CanvasMapping::ForWindow(1280, 1024);  // 152 px bars above and below
  const Rect full = m.ToWindowRect({{0, 0}, {1280, 720}});
  EXPECT_EQ(full.min, Vec2(0, 0));
  EXPECT_EQ(full.size, Vec2(1280, 1024));
  const Rect strip = m.ToWindowRect({{0, 660}, {1280, 60}});  // a top strip: full width only
  EXPECT_EQ(strip.min, Vec2(0, 152));
  EXPECT_EQ(strip.size, Vec2(1280, 60));
  const Rect button = m.ToWindowRect({{100, 100}, {200, 50}});
  EXPECT_EQ(button.min, Vec2(100, 1024 - 152 - 150));
  EXPECT_EQ(button.size, Vec2(200, 50));
}

// A window point goes through the mapping to the UI element the pointer path would press.
TEST(CanvasMapping, AWindowPointFindsTheElementUnderIt) {
  ProgressStore store;
  Engine engine(store);
  engine.AddScene("ui", [](Engine& e) {
    GameObject* canvas = kit::MakeCanvas(e, "Canvas", 0);
    kit::MakeButton(e, canvas, "Play", RectTransform({0.5f, 0.5f}, {0, 0}, {200, 80}), "Play");
    kit::MakeButton(e, canvas, "Corner", RectTransform({1, 1}, {-60, -40}, {100, 60}), "X");
    GameObject* top = kit::MakeCanvas(e, "Dialog", 5);
    kit::Panel(e, top, "Cover", Color{0, 0, 0, 0.5f}, RectTransform({0, 0}, {100, 100}, {200, 200}));
  });
  engine.StartScene(0);
  const UiEventSystem& ui = engine.System<UiEventSystem>();
  const CanvasMapping m = CanvasMapping::ForWindow(1920, 1200);  // scale 1.5, 60 px bars
  struct Case {
    Vec2 window;
    const char* expected;  // "" nothing
  };
  const Case cases[] = {
      {{960, 600}, "Play"},               // the centre
      {{960 + 180, 600}, ""},             // beside the button
      {{1920 - 90, 60 + 60}, "Corner"},   // the top-right button, inside the upper bar's edge
      {{150 * 1.5f, 1140 - 150 * 1.5f}, "Cover"},  // the higher canvas covers what lies below
      {{5, 5}, ""},                       // in the bar above the canvas
  };
  for (const Case& c : cases) {
    const HitResult hit = ui.Raycast(m.ToCanvas(c.window));
    const std::string name = hit ? hit.object->Name() : "";
    // A button's caption lies on it; a hit on the caption is a hit on the button.
    const std::string owner = hit && name == "Text" ? hit.object->Parent()->Name() : name;
    EXPECT_EQ(owner, c.expected) << c.window.x << "," << c.window.y;
  }
}

TEST(TextLayout, BreaksBetweenWordsWithinTheWidthAndAtNewlines) {
  Font font;
  ASSERT_TRUE(font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  const std::string text = "Follow the glowing markers to learn how to move and hunt.";
  const float width = MeasureText(font, DecodeUtf8(text), 28.0f);
  EXPECT_EQ(LayoutText(font, text, 28.0f, 0.0f).size(), 1u);
  const auto lines = LayoutText(font, text, 28.0f, width * 0.45f);
  ASSERT_GE(lines.size(), 3u);
  std::u32string joined;
  for (const TextLine& l : lines) {
    EXPECT_LE(l.width, width * 0.45f + 0.01f);
    joined += (joined.empty() ? U"" : U" ") + l.text;
  }
  EXPECT_EQ(joined, DecodeUtf8(text));  // no word lost or split
  EXPECT_EQ(LayoutText(font, "Level\nComplete", 28.0f, 1000.0f).size(), 2u);
  // A word longer than the width gets its own line rather than vanishing.
  const auto narrow = LayoutText(font, "a Extraordinarily b", 28.0f, 40.0f);
  ASSERT_EQ(narrow.size(), 3u);
  EXPECT_EQ(narrow[1].text, U"Extraordinarily");
  // Text that is not valid UTF-8 keeps going with a replacement character.
  EXPECT_EQ(DecodeUtf8("a\xff" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
}

TEST(Minimap, TurnsWithTheHeadingAndHoldsFarMarkersOnTheRim) {
  const Vec3 centre{10, 0, 10};
  // Facing +z (heading 0): ahead is up the map (negative y, window pixels), +x is right.
  MapPoint p = ToMap(centre, 0.0f, {10, 0, 40}, 60.0f, 90.0f);
  EXPECT_NEAR(p.offset.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.offset.y, -45.0f, 1e-4f);
  p = ToMap(centre, 0.0f, {40, 0, 10}, 60.0f, 90.0f);
  EXPECT_NEAR(p.offset.x, 45.0f, 1e-4f);
  // Facing +x (heading 90): a point east is now ahead.
  p = ToMap(centre, 90.0f, {40, 0, 10}, 60.0f, 90.0f);
  EXPECT_NEAR(p.offset.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.offset.y, -45.0f, 1e-3f);
  EXPECT_FALSE(p.clamped);
  p = ToMap(centre, 0.0f, {10, 0, 500}, 60.0f, 90.0f);
  EXPECT_TRUE(p.clamped);
  EXPECT_NEAR(glm::length(p.offset), 90.0f, 1e-3f);
}

TEST(WindowPrefs, RemembersASaneSizeAndIgnoresABrokenFile) {
  const WindowPrefs saved{1600, 900, true};
  const WindowPrefs back = WindowPrefs::Parse(saved.Format());
  EXPECT_EQ(back.width, 1600);
  EXPECT_EQ(back.height, 900);
  EXPECT_TRUE(back.fullscreen);
  for (const char* broken : {"", "garbage", "1600", "-5 900 0", "100 100 0", "1600 900 7", "99999 900 0"}) {
    const WindowPrefs p = WindowPrefs::Parse(broken);
    EXPECT_EQ(p.width, 1280) << broken;
    EXPECT_EQ(p.height, 720) << broken;
    EXPECT_FALSE(p.fullscreen) << broken;
  }
}

TEST(FrameTime, IsTheMeasuredFrameCappedAtATenthOfASecond) {
  EXPECT_FLOAT_EQ(FrameSeconds(1016, 1000, 1000), 0.016f);
  EXPECT_FLOAT_EQ(FrameSeconds(5000, 1000, 1000), 0.1f);  // a 4 s stall is one 0.1 s frame
  EXPECT_FLOAT_EQ(FrameSeconds(1000, 1000, 1000), 0.0f);
  EXPECT_FLOAT_EQ(FrameSeconds(900, 1000, 1000), 0.0f);   // a counter that went back
}

TEST(Models, EveryNamedModelExistsAndLooksDifferent) {
  const char* names[] = {"wolf", "rabbit", "fox",  "deer", "ibex",  "sheep", "bear", "moose",
                         "pig",  "tree",   "pine", "rock", "ghost", "plant", "coin", "chest"};
  std::set<std::pair<std::size_t, int>> signatures;
  for (const char* name : names) {
    const Model* m = FindModel(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_GE(m->parts.size(), 3u) << name;
    EXPECT_GT(m->nominal.x * m->nominal.y * m->nominal.z, 0.0f) << name;
    // Part count and rounded proportions: no two models are the same assembly.
    signatures.insert({m->parts.size(), static_cast<int>(m->nominal.y / m->nominal.z * 100.0f)});
  }
  EXPECT_EQ(signatures.size(), std::size(names));
  EXPECT_EQ(FindModel("dragon"), nullptr);
}

TEST(Models, ScaleFollowsTheSizeButKeepsTheAnimalsShape) {
  const Model& wolf = *FindModel("wolf");
  const Vec3 natural = ModelScale(wolf, wolf.nominal * 2.0f);
  EXPECT_NEAR(natural.x, 2.0f, 1e-4f);
  EXPECT_NEAR(natural.y, 2.0f, 1e-4f);
  EXPECT_NEAR(natural.z, 2.0f, 1e-4f);
  // A cube-shaped size would flatten the wolf into a cube: its axes stay within a factor 1.4^2.
  const Vec3 cube = ModelScale(wolf, Vec3(1.0f));
  const float spread = std::max({cube.x, cube.y, cube.z}) / std::min({cube.x, cube.y, cube.z});
  EXPECT_LE(spread, 1.4f * 1.4f + 1e-3f);
}

// The video overlay's picture stays inside its screen whatever the moment (the UI batch draws
// no clip, so a shape past the edge would spill over the card).
TEST(AdOverlayPicture, EveryShapeLiesInsideTheScreen) {
  const Rect screen{{310.0f, 170.0f}, {640.0f, 230.0f}};
  for (float seconds : {0.0f, 1.3f, 2.6f, 5.2f, 7.85f, 40.0f}) {
    const auto shapes = AdOverlay::Picture(screen, seconds);
    ASSERT_FALSE(shapes.empty());
    for (const AdOverlay::PictureShape& p : shapes) {
      EXPECT_GE(p.rect.min.x, screen.min.x - 1e-3f) << seconds;
      EXPECT_GE(p.rect.min.y, screen.min.y - 1e-3f) << seconds;
      EXPECT_LE(p.rect.Max().x, screen.Max().x + 1e-3f) << seconds;
      EXPECT_LE(p.rect.Max().y, screen.Max().y + 1e-3f) << seconds;
    }
  }
}

}  // namespace
}  // namespace fh
