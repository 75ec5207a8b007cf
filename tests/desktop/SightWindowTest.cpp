// What the hunt does for the player's eye, drawn by the real renderer in a hidden window the
// size of a phone held sideways (844 x 390) at LOW: a coin as the levels build it reads from
// 40 m down the hunt's camera, and a wolf behind a pine shows through the pine once the pine has
// given way to the view (hunt/ClearView), where the solid pine hid it. An animal's health bar
// (an image in the world) hides behind a solid pine and under a HUD panel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "art/Biome.h"
#include "art/LandscapeArt.h"
#include "desktop/FrontEnd.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "hunt/ClearView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/MeshVisual.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneKit.h"
#include "scenes/levels/LevelKit.h"
#include "tests/desktop/ShotsDir.h"
#include "tests/support/Outline.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

constexpr int kPhoneWidth = 844, kPhoneHeight = 390;
constexpr int kLow = 1;

// The hunt camera's pose about a wolf at the origin facing +z: 9 m back along its 22 degree pitch,
// looking 3 m ahead of the wolf's shoulders.
void PlaceHuntCamera(Engine& e, GameObject* cam) {
  cam->AddComponent<Camera>(60.0f, 0.3f, 1000.0f, true);
  LayerDistances d{};
  for (int layer = 6; layer <= 11; ++layer) d[static_cast<std::size_t>(layer)] = layer == 10 ? 100.0f : 50.0f;
  cam->GetComponent<Camera>()->SetLayerCullDistances(d);
  const Vec3 look{0.0f, 1.3f, 3.0f};
  cam->SetPosition(look - FromEulerDegrees({22.0f, 0.0f, 0.0f}) * kForward * 9.0f);
  cam->LookAt(look);
  (void)e;
}

struct PhoneWindow {
  ProgressStore store;
  Engine engine{store, 7};
  const test::TempDir dir;
  std::unique_ptr<FrontEnd> fe;
  float seconds = 0.0f;
  template <class Build>
  explicit PhoneWindow(Build build) {
    WindowPrefs{kPhoneWidth, kPhoneHeight, false}.Save(dir.Path() / "window.txt");
    engine.AddScene("sight", build);
    engine.StartScene(0);
    engine.SetQualityLevel(kLow);
    FrontEndOptions options{dir.Path(), true, false};
    options.renderScale = 1.0f;
    fe = std::make_unique<FrontEnd>(engine, options);
  }
  PixelImage Draw(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(1.0f / 60.0f);
      seconds += 1.0f / 60.0f;
      fe->Draw(seconds);
    }
    return fe->Capture();
  }
};

GameObject* Ground(Engine& e) {
  return kit::Prop(e, nullptr, "Ground", Shape::Plane, {300, 0, 300}, Color::Rgb(96, 140, 70), {0, 0, 0});
}

TEST(SightWindow, ACoinReadsFromFortyMetresAtLowOnAPhone) {
  PhoneWindow w([](Engine& e) {
    Ground(e);
    GameObject* holder = e.CreateObject("Coins");
    levels::Coin(e, holder, {0.0f, 0.0f, 40.0f}, true)->SetActive(false);
    PlaceHuntCamera(e, e.CreateObject("Main Camera"));
  });
  if (!w.fe->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  const PixelImage empty = w.Draw(2);
  w.engine.FindByPath("Coins/Coin1")->SetActive(true);
  const PixelImage shot = w.Draw(2);
  SavePng(shot, test::DesktopShotsDir() / "sight-coin-40m-low-phone.png");
  // Pixels of the coin's gold (red and green well over blue) where there were none.
  int gold = 0;
  const std::vector<bool> drawn = test::Outline(shot, empty);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const int r = shot.At(x, y, 0), g = shot.At(x, y, 1), b = shot.At(x, y, 2);
      if (drawn[static_cast<std::size_t>(y * shot.width + x)] && r > 170 && g > 120 && b < g - 40) ++gold;
    }
  // About 9 x 9 pixels of coin face: a spot the eye picks out, not a speck.
  EXPECT_GE(gold, 60) << "the coin at 40 m shows " << gold << " gold pixels";
}

TEST(SightWindow, AWolfBehindAPineShowsThroughItOnceItGivesWay) {
  PhoneWindow w([](Engine& e) {
    Ground(e);
    kit::Prop(e, nullptr, "Wolf", Shape::Model, {0.7f, 1.0f, 1.6f}, Color::Rgb(125, 120, 115), {0, 0.5f, 0}, 10, "wolf")
        ->SetActive(false);
    GameObject* forest = e.CreateObject("Forest");
    const std::string pine = art::PlantModelName("pine", art::BiomeForEnv(1));
    kit::Prop(e, forest, "Pine", Shape::Model, {4.5f, 10.0f, 4.5f}, Color::Rgb(255, 255, 255), {0.3f, 4.8f, -3.2f}, 7, pine);
    GameObject* cam = e.CreateObject("Main Camera");
    PlaceHuntCamera(e, cam);
    auto* clear = cam->AddComponent<ClearView>();
    clear->Wolf = e.FindByPath("Wolf");
    clear->Cover = {forest};
    clear->SetEnabled(false);
  });
  if (!w.fe->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  GameObject* wolf = w.engine.FindByPath("Wolf");
  GameObject* pine = w.engine.FindByPath("Forest/Pine");
  auto* clear = w.engine.FindByPath("Main Camera")->GetComponent<ClearView>();

  // The wolf in the open, then behind the solid pine: what of it shows each time.
  pine->SetActive(false);
  const PixelImage open0 = w.Draw(2);
  wolf->SetActive(true);
  const std::size_t inTheOpen = test::Count(test::Outline(w.Draw(2), open0));
  pine->SetActive(true);
  wolf->SetActive(false);
  const PixelImage pine0 = w.Draw(2);
  wolf->SetActive(true);
  const PixelImage hidden = w.Draw(2);
  const std::size_t behindSolid = test::Count(test::Outline(hidden, pine0));

  // The pine gives way within 0.2 s (12 frames).
  clear->SetEnabled(true);
  const PixelImage through = w.Draw(12);
  EXPECT_FLOAT_EQ(pine->GetComponent<MeshVisual>()->seeThrough, 1.0f);
  SavePng(hidden, test::DesktopShotsDir() / "sight-wolf-behind-solid-pine.png");
  SavePng(through, test::DesktopShotsDir() / "sight-wolf-through-dithered-pine.png");
  wolf->SetActive(false);
  const PixelImage pineDithered = w.Draw(1);
  wolf->SetActive(true);
  const std::size_t behindDither = test::Count(test::Outline(w.Draw(1), pineDithered));

  ASSERT_GT(inTheOpen, 300u) << "the wolf draws";
  EXPECT_LT(behindSolid, inTheOpen / 4) << "the solid pine hides most of the wolf (the scene tests what it claims)";
  EXPECT_GT(behindDither, inTheOpen / 4) << "through the dither a good share of the wolf shows";
  EXPECT_GT(behindDither, 2 * behindSolid + 50);
}

TEST(SightWindow, AHealthBarHidesBehindCoverAndUnderTheHud) {
  PhoneWindow w([](Engine& e) {
    Ground(e);
    // A bar 1.2 m across, 2 m up, in pure red: an image in the world, as an animal's.
    GameObject* bar = e.CreateObject("Bar");
    bar->SetPosition({0.0f, 2.0f, 0.0f});
    bar->SetLocalScale({1.2f, 0.25f, 1.0f});
    bar->AddComponent<Image>(Color::Rgb(255, 0, 0));
    GameObject* forest = e.CreateObject("Forest");
    const std::string pine = art::PlantModelName("pine", art::BiomeForEnv(1));
    kit::Prop(e, forest, "Pine", Shape::Model, {4.5f, 10.0f, 4.5f}, Color::Rgb(255, 255, 255), {0.3f, 4.8f, -3.2f}, 7, pine)
        ->SetActive(false);
    GameObject* hud = kit::MakeCanvas(e, "HUD");
    kit::Panel(e, hud, "Panel", Color::Rgb(40, 40, 40, 0.15f), RectTransform::Stretch(0.0f))->SetActive(false);
    PlaceHuntCamera(e, e.CreateObject("Main Camera"));
  });
  if (!w.fe->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  auto red = [](const PixelImage& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += p.At(x, y, 0) > 200 && p.At(x, y, 1) < 60 && p.At(x, y, 2) < 60;
    return n;
  };
  const int open = red(w.Draw(2));
  ASSERT_GT(open, 100) << "the bar draws in the open";
  w.engine.FindByPath("Forest/Pine")->SetActive(true);
  EXPECT_EQ(red(w.Draw(2)), 0) << "a solid pine between the eye and the bar hides it";
  w.engine.FindByPath("Forest/Pine")->GetComponent<MeshVisual>()->seeThrough = 1.0f;
  EXPECT_GT(red(w.Draw(2)), 0) << "through a pine that gave way, it shows";
  w.engine.FindByPath("Forest/Pine")->SetActive(false);
  // A faint panel of the HUD over it (smaller than half the screen, faint enough that a bar
  // under it would still read as red): the bar stays off it rather than showing through.
  GameObject* panel = w.engine.FindByPath("HUD/Panel");
  auto* rt = panel->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->anchoredPosition = {0.0f, 0.0f};
  rt->sizeDelta = {700.0f, 400.0f};
  panel->SetActive(true);
  EXPECT_EQ(red(w.Draw(2)), 0) << "the bar draws under a translucent panel";
}

}  // namespace
}  // namespace fh
