// The pure parts of the front end: how the canvas fills a window, which element a
// window point lands on, text breaking, the minimap's projection, the remembered window size,
// the frame time and the model library.
#include <gtest/gtest.h>

#include <set>

#include "desktop/AdOverlay.h"
#include "desktop/Font.h"
#include "desktop/FrameClock.h"
#include "desktop/Minimap.h"
#include "art/Quadruped.h"
#include "desktop/Models.h"
#include "desktop/UiLayout.h"
#include "desktop/Window.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "platform/UiEventSystem.h"
#include "scenes/SceneKit.h"

namespace fh {
namespace {

// The canvas takes the window's shape: the reference height kept on windows wider than 16:9,
// the reference width on taller ones, and the whole window covered at one scale.
TEST(CanvasMapping, TheCanvasTakesTheWindowsShapeAtOneScale) {
  struct Case {
    int w, h;
    float scale;
    Vec2 canvas;
  };
  const Case cases[] = {
      {1280, 720, 1.0f, {1280, 720}},              // the reference size
      {1920, 1080, 1.5f, {1280, 720}},             // the same shape, larger
      {844, 390, 390.0f / 720.0f, {1558.154f, 720}},  // a phone held sideways, in points
      {2340, 1080, 1.5f, {1560, 720}},             // the same phone in pixels
      {1024, 768, 0.8f, {1280, 960}},              // 4:3: taller
      {1920, 1200, 1.5f, {1280, 800}},             // 16:10: taller
  };
  for (const Case& c : cases) {
    const CanvasMapping m = CanvasMapping::ForWindow(c.w, c.h);
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_FLOAT_EQ(m.scale, c.scale) << at;
    EXPECT_NEAR(m.canvas.x, c.canvas.x, 1e-2f) << at;
    EXPECT_NEAR(m.canvas.y, c.canvas.y, 1e-2f) << at;
    // Never smaller than the reference, and corner to corner over the whole window.
    EXPECT_GE(m.canvas.x, 1280.0f) << at;
    EXPECT_GE(m.canvas.y, 720.0f) << at;
    const Rect all = m.ToWindowRect({{0, 0}, m.canvas});
    EXPECT_NEAR(all.min.x, 0.0f, 1e-3f) << at;
    EXPECT_NEAR(all.min.y, 0.0f, 1e-3f) << at;
    EXPECT_NEAR(all.size.x, static_cast<float>(c.w), 1e-2f) << at;
    EXPECT_NEAR(all.size.y, static_cast<float>(c.h), 1e-2f) << at;
    // Canvas and window points convert both ways; y flips.
    EXPECT_NEAR(m.ToWindow({0, 0}).y, static_cast<float>(c.h), 1e-2f) << at;
    for (Vec2 p : {Vec2(10, 20), m.canvas * 0.5f, m.canvas - Vec2(1)}) {
      const Vec2 back = m.ToCanvas(m.ToWindow(p));
      EXPECT_NEAR(back.x, p.x, 1e-2f) << at;
      EXPECT_NEAR(back.y, p.y, 1e-2f) << at;
    }
  }
  // A window of no size (minimised) still maps to something finite.
  EXPECT_GT(CanvasMapping::ForWindow(0, 0).scale, 0.0f);
}

// A window held sideways, twice as wide as tall and short in points, as a phone's page is whatever
// its pixel density, takes the handheld layout; a monitor's window, however many pixels, and a
// phone held upright keep the reference.
TEST(CanvasMapping, APhoneHeldSidewaysTakesTheHandheldLayout) {
  struct Case {
    int w, h;
    float pixelsPerPoint;
    CanvasLayout layout;
  };
  const Case cases[] = {
      {844, 390, 1.0f, CanvasLayout::Handheld},   // a phone's page in CSS px
      {2532, 1170, 3.0f, CanvasLayout::Handheld},  // the same page's drawing buffer at 3x
      {740, 360, 1.0f, CanvasLayout::Handheld},
      {1280, 720, 1.0f, CanvasLayout::Reference},
      {2560, 1440, 2.0f, CanvasLayout::Reference},  // a high-density monitor
      {2340, 1080, 1.0f, CanvasLayout::Reference},  // as many pixels as a phone, a monitor's points
      {390, 844, 1.0f, CanvasLayout::Reference},    // upright: the page asks to turn it
      {640, 360, 1.0f, CanvasLayout::Reference},    // 16:9: too narrow for the handheld rows
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanvasMapping::ForWindow(c.w, c.h, c.pixelsPerPoint).layout, c.layout)
        << c.w << "x" << c.h << " at " << c.pixelsPerPoint << " pixels a point";
}

// Elements anchored to a corner stay in that corner of the window, centred ones in its middle,
// stretched ones cover it, and a window point finds the element the pointer path would press.
TEST(CanvasMapping, AnchoredElementsFollowTheWindowsEdgesAndPointsFindThem) {
  ProgressStore store;
  Engine engine(store);
  engine.AddScene("ui", [](Engine& e) {
    GameObject* canvas = kit::MakeCanvas(e, "Canvas", 0);
    kit::Panel(e, canvas, "Backdrop", Color{0, 0, 0, 0.2f});
    kit::MakeButton(e, canvas, "Play", RectTransform({0.5f, 0.5f}, {0, 0}, {200, 80}), "Play");
    kit::MakeButton(e, canvas, "Corner", RectTransform({1, 1}, {-60, -40}, {100, 60}), "X");
    kit::MakeButton(e, canvas, "Stick", RectTransform({0, 0}, {100, 100}, {160, 160}), "");
    GameObject* top = kit::MakeCanvas(e, "Dialog", 5);
    kit::Panel(e, top, "Cover", Color{0, 0, 0, 0.5f}, RectTransform({0, 0}, {300, 300}, {200, 200}));
  });
  engine.StartScene(0);
  const UiEventSystem& ui = engine.System<UiEventSystem>();
  auto find = [&](const char* path) { return engine.FindByPath(path)->GetComponent<RectTransform>(); };
  for (auto [w, h] : {std::pair{1280, 720}, {844, 390}, {2340, 1080}, {1024, 768}, {1920, 1200}}) {
    const CanvasMapping m = CanvasMapping::ForWindow(w, h);
    engine.SetCanvasSize(m.canvas);
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    const Vec2 window{static_cast<float>(w), static_cast<float>(h)};
    const Rect corner = m.ToWindowRect(find("Canvas/Corner")->CanvasRect());
    EXPECT_NEAR(window.x - corner.Max().x, 10.0f * m.scale, 0.01f) << at;  // 10 units off the right edge
    EXPECT_NEAR(corner.min.y, 10.0f * m.scale, 0.01f) << at;               // and off the top
    const Rect stick = m.ToWindowRect(find("Canvas/Stick")->CanvasRect());
    EXPECT_NEAR(stick.min.x, 20.0f * m.scale, 0.01f) << at;
    EXPECT_NEAR(window.y - stick.Max().y, 20.0f * m.scale, 0.01f) << at;
    const Vec2 play = m.ToWindowRect(find("Canvas/Play")->CanvasRect()).Center();
    EXPECT_NEAR(play.x, window.x * 0.5f, 0.01f) << at;
    EXPECT_NEAR(play.y, window.y * 0.5f, 0.01f) << at;
    const Rect backdrop = m.ToWindowRect(find("Canvas/Backdrop")->CanvasRect());
    EXPECT_NEAR(backdrop.size.x, window.x, 0.01f) << at;
    EXPECT_NEAR(backdrop.size.y, window.y, 0.01f) << at;

    struct Case {
      Vec2 window;
      const char* expected;
    };
    const Case cases[] = {
        {window * 0.5f, "Play"},
        {window * 0.5f + Vec2(120 * m.scale, 0), "Backdrop"},  // beside the button
        {corner.Center(), "Corner"},
        {stick.Center(), "Stick"},
        {m.ToWindow({350, 350}), "Cover"},  // the higher canvas covers what lies below
    };
    for (const Case& c : cases) {
      const HitResult hit = ui.Raycast(m.ToCanvas(c.window));
      const std::string name = hit ? hit.object->Name() : "";
      // A button's caption lies on it; a hit on the caption is a hit on the button.
      const std::string owner = hit && name == "Text" ? hit.object->Parent()->Name() : name;
      EXPECT_EQ(owner, c.expected) << at << " at " << c.window.x << "," << c.window.y;
    }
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
  const char* names[] = {"tree", "pine", "rock", "ghost", "plant", "coin", "chest", "orb"};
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
  // Every animal is a generated creature, looked up before these: no prop of an animal's name.
  for (const std::string_view animal : art::QuadrupedNames()) EXPECT_EQ(FindModel(animal), nullptr) << animal;
}

TEST(Models, ScaleFollowsTheSizeButKeepsTheModelsShape) {
  const Model& tree = *FindModel("tree");
  const Vec3 natural = ModelScale(tree, tree.nominal * 2.0f);
  EXPECT_NEAR(natural.x, 2.0f, 1e-4f);
  EXPECT_NEAR(natural.y, 2.0f, 1e-4f);
  EXPECT_NEAR(natural.z, 2.0f, 1e-4f);
  // A cube-shaped size would squash the tree into a cube: its axes stay within a factor 1.4^2.
  const Vec3 cube = ModelScale(tree, Vec3(1.0f));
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
