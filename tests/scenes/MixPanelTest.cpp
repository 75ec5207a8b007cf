// The mix's panel as a player meets it, in the real menu and hunt: VOLUME (the pause dialog's
// Volume) opens it with the stored volumes, a finger dragging a slider or tapping its buttons
// writes the bus's percent at once, keys and pads reach every control through the key focus,
// Escape closes it, and the next opening shows what was kept.
#include <gtest/gtest.h>

#include <string>

#include "daily/RealTimeScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "kinds/StoreKeys.h"
#include "platform/Button.h"
#include "platform/FocusOrder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiEventSystem.h"
#include "progress/MixSettings.h"
#include "tests/support/FreshScene.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

Vec2 Middle(GameObject* o) { return o->GetComponent<RectTransform>()->CanvasRect().Center(); }

// The menu's main page as a returning player sees it: past the loading cover, the chest closed.
void MenuPage(Engine& e) {
  for (int i = 0; i < 6 * 60; ++i) e.Step(kDt);
  if (auto* chest = e.FindObjectOfType<RealTimeScript>()) chest->CrossClick();
  e.Step(kDt);
}

struct Panel {
  Engine& engine;
  std::string root;  // the canvas the panel stands on
  GameObject* At(const std::string& path) const {
    GameObject* o = engine.FindByPath(root + "/Mix/MixPanel/Box/" + path);
    if (!o) ADD_FAILURE() << "no " << root << "/Mix/MixPanel/Box/" << path;
    return o;
  }
  void Step(int frames = 1) const {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  void Tap(GameObject* o) const {
    engine.System<UiEventSystem>().Tap(Middle(o));
    Step();
  }
  bool Shown() const {
    GameObject* o = engine.FindByPath(root + "/Mix/MixPanel");
    if (!o) ADD_FAILURE() << "no " << root << "/Mix/MixPanel";
    return o && o->ActiveInHierarchy();
  }
};

TEST(MixPanel, TheMenusVolumeSlidersWriteEachBusAndKeepIt) {
  test::FreshScene menu(0, [](ProgressStore& s) {
    s.Set(keys::kMainMenuAnim, 1);  // the intro seen
    s.Set(keys::kAmbienceVolume, 40);
  });
  MenuPage(menu.engine);
  const Panel p{menu.engine, "Canvas"};
  GameObject* volume = menu.engine.FindByPath("Canvas/MainMenuItems/VolumeBtn");
  ASSERT_NE(volume, nullptr);
  EXPECT_FALSE(p.Shown());
  p.Tap(volume);
  ASSERT_TRUE(p.Shown());
  EXPECT_EQ(p.At("Ambience/Percent")->GetComponent<Text>()->text, "40%");
  EXPECT_FLOAT_EQ(p.At("Ambience/Slider/LevelBack/Level")->GetComponent<Image>()->FillAmount(), 0.4f);

  // A finger presses a quarter of the way along the music's slider and drags to three quarters.
  GameObject* music = p.At("Music/Slider");
  const Rect r = music->GetComponent<RectTransform>()->CanvasRect();
  auto& ui = menu.engine.System<UiEventSystem>();
  ui.PointerDown(0, {r.min.x + 0.25f * r.size.x, r.Center().y});
  p.Step();
  EXPECT_EQ(menu.store.Get(keys::kMusicVolume), 25);
  ui.PointerMove(0, {r.min.x + 0.75f * r.size.x, r.Center().y + 200.0f});  // off the track: still its finger
  p.Step();
  ui.PointerUp(0, {r.min.x + 0.75f * r.size.x, r.Center().y + 200.0f});
  p.Step();
  EXPECT_EQ(menu.store.Get(keys::kMusicVolume), 75);
  EXPECT_EQ(p.At("Music/Percent")->GetComponent<Text>()->text, "75%");

  // The buttons step by ten and stop at the ends.
  p.Tap(p.At("Effects/Quieter"));
  EXPECT_EQ(menu.store.Get(keys::kEffectsVolume), 90);
  for (int i = 0; i < 3; ++i) p.Tap(p.At("Effects/Louder"));
  EXPECT_EQ(menu.store.Get(keys::kEffectsVolume), 100);
  for (int i = 0; i < 12; ++i) p.Tap(p.At("Voices/Quieter"));
  EXPECT_EQ(menu.store.Get(keys::kVoicesVolume), 0);

  // Escape closes it; opened again it shows what was kept.
  Button* escape = ui.ShortcutControl("Escape");
  ASSERT_NE(escape, nullptr);
  EXPECT_EQ(escape->Object().Path(), "Canvas/Mix/MixPanel/Box/CloseBtn");
  p.Tap(&escape->Object());
  EXPECT_FALSE(p.Shown());
  p.Tap(volume);
  EXPECT_EQ(p.At("Music/Percent")->GetComponent<Text>()->text, "75%");
  EXPECT_FLOAT_EQ(music->GetComponent<Slider>()->Value(), 0.75f);
  EXPECT_EQ(menu.store.Get(keys::kSound), 0) << "the master switch is not these";
}

TEST(MixPanel, KeysReachEverySliderButtonThroughTheFocus) {
  test::FreshScene menu(0, [](ProgressStore& s) { s.Set(keys::kMainMenuAnim, 1); });
  MenuPage(menu.engine);
  const Panel p{menu.engine, "Canvas"};
  p.Tap(menu.engine.FindByPath("Canvas/MainMenuItems/VolumeBtn"));
  auto& ui = menu.engine.System<UiEventSystem>();
  // Key steps from the panel's first control: every quieter and louder button is reached.
  int reached = 0;
  for (int i = 0; i < 40; ++i) {
    ui.MoveFocus(FocusStep::Next);
    const std::string name = ui.FocusedControl() ? ui.FocusedControl()->Name() : "";
    if (name == "Quieter" || name == "Louder") ++reached;
  }
  EXPECT_GE(reached, 8);
  // Pressed by key, a focused quieter button steps its bus down.
  for (int i = 0; i < 40 && !(ui.FocusedControl() && ui.FocusedControl()->Name() == "Quieter"); ++i)
    ui.MoveFocus(FocusStep::Next);
  ASSERT_NE(ui.FocusedControl(), nullptr);
  const std::string bus = ui.FocusedControl()->Parent()->Name();
  ui.PressFocused();
  p.Step();
  const int stored = bus == "Music"      ? menu.store.Get(keys::kMusicVolume)
                     : bus == "Ambience" ? menu.store.Get(keys::kAmbienceVolume)
                     : bus == "Voices"   ? menu.store.Get(keys::kVoicesVolume)
                                         : menu.store.Get(keys::kEffectsVolume);
  EXPECT_EQ(stored, 90) << bus;
}

TEST(MixPanel, ThePauseDialogOpensTheSamePanelOverItself) {
  test::FreshScene hunt(1);
  auto* c = hunt.engine.FindObjectOfType<GameplayHandlerScript>();
  c->ObjectiveOkBtnClicked();
  hunt.engine.Step(kDt);
  c->PauseBtnClicked();
  hunt.engine.Step(kDt);
  const Panel p{hunt.engine, "HUD"};
  GameObject* volume = hunt.engine.FindByPath("HUD/PauseDialog/Box/VolumeButton");
  ASSERT_NE(volume, nullptr);
  ASSERT_TRUE(volume->ActiveInHierarchy());
  p.Tap(volume);
  ASSERT_TRUE(p.Shown());
  p.Tap(p.At("Music/Louder"));  // already full
  p.Tap(p.At("Music/Quieter"));
  EXPECT_EQ(hunt.store.Get(keys::kMusicVolume), 90);
  EXPECT_EQ(hunt.engine.System<UiEventSystem>().ShortcutControl("Escape")->Object().Path(), "HUD/Mix/MixPanel/Box/CloseBtn")
      << "Escape closes the panel, not the pause";
}

}  // namespace
}  // namespace fh
