// The key focus's ring in a real window, at a desktop's 1280 x 720 and a phone held sideways
// (844 x 390): on the daily chest's dialog, the menu and the shop, after keys moved it, and never
// before. The pictures are kept in <build>/desktop-shots/ for a person to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HiddenWindowGame.h"
#include "desktop/FrontEnd.h"
#include "desktop/Screenshot.h"
#include "desktop/UiLayout.h"
#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"

namespace fh {
namespace {

std::filesystem::path ShotsDir() {
  const std::filesystem::path dir = std::filesystem::path(FH_BINARY_DIR) / "desktop-shots";
  std::filesystem::create_directories(dir);
  return dir;
}

// Whether the ring's blue frames `control` in the picture: sampled at the middle of each side,
// just outside the control.
bool RingAround(const PixelImage& img, const CanvasMapping& mapping, const GameObject& control) {
  const Rect r = mapping.ToWindowRect(control.GetComponent<RectTransform>()->CanvasRect());
  const float out = 5.0f * mapping.scale;  // inside the ring's line (2 to 8 units out)
  const Vec2 c = r.Center();
  const Vec2 points[] = {{c.x, r.min.y - out}, {c.x, r.min.y + r.size.y + out}, {r.min.x - out, c.y},
                         {r.min.x + r.size.x + out, c.y}};
  int ring = 0;
  for (const Vec2 p : points) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
    if (img.At(x, y, 0) < 160 && img.At(x, y, 1) > 170 && img.At(x, y, 2) > 220) ++ring;
  }
  return ring >= 3;
}

class FocusRingWindow : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FocusRingWindow, ShowsOnTheChestDialogTheMenuTheShopAndTheControlsPageOnceKeysMovedIt) {
  if (!test::HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const auto [width, height] = GetParam();
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  test::HiddenWindowGame run("MainMenu", width, height, [](ProgressStore& store) {
    store.Set(keys::kMainMenuAnim, 1);
    store.Set(keys::kTutorial, 1);
  });
  if (!run.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Engine& e = run.Game();
  FrontEnd& fe = run.Front();
  ASSERT_EQ(fe.Width(), width);
  const CanvasMapping mapping = CanvasMapping::ForWindow(width, height);
  UiEventSystem& ui = e.System<UiEventSystem>();

  auto frame = [&] { run.Frame(); };
  auto key = [&](SDL_Keycode k) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event ev{};
      ev.type = type;
      ev.key.keysym.sym = k;
      SDL_PushEvent(&ev);
      frame();
    }
    frame();
  };
  auto shoot = [&](const std::string& name) {
    fe.Draw(0.0f);
    const PixelImage img = fe.Capture();
    EXPECT_TRUE(SavePng(img, ShotsDir() / ("focus-" + name + "-" + size + ".png")));
    return img;
  };

  for (int i = 0; i < 60 * 7; ++i) frame();
  const GameObject* chest = e.FindByPath("Canvas/DailyChestRoot/DailyChest/ChestDialouge");
  ASSERT_TRUE(chest && chest->ActiveInHierarchy()) << "the day's chest is offered";
  EXPECT_EQ(ui.FocusedControl(), nullptr) << "no focus is drawn before a key is used";

  key(SDLK_DOWN);  // shows the focus
  key(SDLK_RIGHT);
  const GameObject* onChest = ui.FocusedControl();
  ASSERT_NE(onChest, nullptr);
  EXPECT_TRUE(RingAround(shoot("chest-dialog"), mapping, *onChest)) << onChest->Name();

  key(SDLK_ESCAPE);  // the chest's cross
  ASSERT_FALSE(chest->ActiveInHierarchy());
  key(SDLK_DOWN);
  const GameObject* onMenu = ui.FocusedControl();
  ASSERT_NE(onMenu, nullptr);
  EXPECT_TRUE(RingAround(shoot("menu"), mapping, *onMenu)) << onMenu->Name();

  // Tab round the menu to a control, then Enter.
  auto open = [&](const char* path) {
    const GameObject* button = e.FindByPath(path);
    for (int i = 0; i < 16 && ui.FocusedControl() != button; ++i) key(SDLK_TAB);
    ASSERT_EQ(ui.FocusedControl(), button) << path;
    key(SDLK_RETURN);
  };
  ASSERT_NO_FATAL_FAILURE(open("Canvas/MainMenuItems/ShopBtn"));
  ASSERT_TRUE(e.FindByPath("Canvas/AnimalSelection")->ActiveInHierarchy());
  key(SDLK_RIGHT);
  const GameObject* onShop = ui.FocusedControl();
  ASSERT_NE(onShop, nullptr);
  EXPECT_TRUE(RingAround(shoot("shop"), mapping, *onShop)) << onShop->Name();

  // A mouse press hides the ring.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 5;
  press.button.y = height / 2;
  SDL_PushEvent(&press);
  frame();
  EXPECT_EQ(ui.FocusedControl(), nullptr);
  EXPECT_FALSE(RingAround(shoot("shop-after-mouse"), mapping, *onShop));

  // The controls page, by keys again: its thumb-sized rows with the ring on one.
  key(SDLK_ESCAPE);
  ASSERT_NO_FATAL_FAILURE(open("Canvas/MainMenuItems/ControlsBtn"));
  ASSERT_TRUE(e.FindByPath("Canvas/ControlsPage")->ActiveInHierarchy());
  key(SDLK_DOWN);
  const GameObject* onControls = ui.FocusedControl();
  ASSERT_NE(onControls, nullptr);
  EXPECT_TRUE(RingAround(shoot("controls-page"), mapping, *onControls)) << onControls->Name();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FocusRingWindow, ::testing::Values(std::pair{1280, 720}, std::pair{844, 390}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace fh
