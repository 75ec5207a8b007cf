// The boot splash's chain and times, and the loading overlay's captions and bar.
#include <gtest/gtest.h>

#include "menus/FirstLoadingScript.h"
#include "menus/LoadingScript.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Image.h"
#include "platform/ProgressStore.h"
#include "platform/Text.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/SceneKit.h"
#include "tests/menus/MenuTestKit.h"

namespace fh {
namespace {

using test::Advance;
using test::kDt;

// Drives the boot splash and the loading overlay through simulated time and checks what shows just
// before a deadline and right at it. BootFixture registers recording ad and analytics services so
// calls can be counted, while the second fixture builds the overlay on a bare canvas. The scene
// builders run at StartScene and fill the object pointers, which are null until then. The first
// step after that is time zero, so a deadline at T is tested by advancing T - kDt, checking, then
// stepping once more.
struct BootFixture : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  ScriptedAdvertising ads;
  RecordingAnalytics analytics;
  GameObject* firstLoad = nullptr;

  void SetUp() override {
    engine.Services().Set<AdvertisingService>(&ads);
    engine.Services().Set<AnalyticsService>(&analytics);
  }
  // A splash scene named `name` at build index 0, then "MainMenu" and "Boot" (when not `name`).
  void AddSplash(const std::string& name) {
    // Runs only when the scene starts, so the panel is handed back through the fixture. It is made
    // hidden, so that finding it visible later proves the splash script showed it.
    auto splash = [this](Engine& e) {
      firstLoad = e.CreateObject("FirstLoad");
      firstLoad->SetActive(false);
      e.CreateObject("Splash")->AddComponent<FirstLoadingScript>()->FirstLoad = firstLoad;
    };
    engine.AddScene(name, splash);
    if (name != "MainMenu") engine.AddScene("MainMenu", [](Engine&) {});
    if (name != "Boot") engine.AddScene("Boot", [](Engine&) {});
  }
};

TEST_F(BootFixture, FirstLoadSplashShowsThePanelHidesTheAdAndLoadsTheMenuAt6_5s) {
  AddSplash("Boot");
  engine.StartScene(0);
  engine.Step(kDt);  // first run: t = 0
  EXPECT_TRUE(firstLoad->ActiveSelf());
  EXPECT_EQ(analytics.initializeCount, 1);

  // Time zero has already been stepped, so this stops one step short of 5.5 s. The checks on
  // either side of the next step pin the call to exactly that step.
  Advance(engine, 5.5f - kDt);
  EXPECT_EQ(ads.hideCount, 0);
  engine.Step(kDt);
  EXPECT_EQ(ads.hideCount, 1) << "the medium-rectangle hide goes out at 5.5 s";

  Advance(engine, 1.0f - kDt);
  EXPECT_EQ(engine.ActiveSceneName(), "Boot");
  engine.Step(kDt);
  EXPECT_EQ(engine.ActiveSceneName(), "MainMenu") << "the menu loads at 6.5 s";
}

TEST_F(BootFixture, SplashInAnyOtherSceneLeadsToTheFirstLoadSplashAfter1s) {
  for (const char* scene : {"MainMenu", "Intro"}) {
    SCOPED_TRACE(scene);
    ProgressStore s;
    Engine e{s, 1};
    GameObject* panel = nullptr;
    e.AddScene(scene, [&](Engine& en) {
      panel = en.CreateObject("FirstLoad");
      panel->SetActive(false);
      en.CreateObject("Splash")->AddComponent<FirstLoadingScript>()->FirstLoad = panel;
    });
    e.AddScene("Boot", [](Engine&) {});
    e.StartScene(0);
    e.Step(kDt);
    Advance(e, 1.0f - kDt);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(e.ActiveSceneName(), scene);
    e.Step(kDt);
    EXPECT_EQ(e.ActiveSceneName(), "Boot");
  }
}

struct OverlayFixture : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* overlay = nullptr;
  void SetUp() override {
    engine.AddScene("Gameplay", [this](Engine& e) {
      GameObject* canvas = kit::MakeCanvas(e, "Canvas");
      overlay = BuildLoadingOverlay(e, canvas);
      overlay->SetActive(true);
    });
    engine.StartScene(0);
  }
  std::string Caption() const { return overlay->FindChild("LoadingText")->GetComponent<Text>()->GetText(); }
  float Fill() const { return overlay->Child(0)->Child(0)->GetComponent<Image>()->FillAmount(); }
};

TEST_F(OverlayFixture, CaptionsChangeEverySecondTheBarFillsAt30FpsAndTheOverlayHidesAt5s) {
  const float dt = 1.0f / 30.0f;
  engine.Step(dt);  // first run: t = 0
  EXPECT_EQ(Caption(), "Collecting Information...");
  EXPECT_NEAR(Fill(), 1.0f / 150.0f, 1e-6f) << "one frame of 1/30 s adds 1/150";
  const char* captions[] = {"Loading Assets...", "Setting Envoirnment...", "Finalizing Gameplay...", "Load Game..."};
  // Thirty steps of 1/30 s make the second between two captions: after 29 the next one must not be
  // up yet, and the 30th brings it. Four rounds end at 4 s, and the loop below adds the fifth
  // second.
  for (const char* expected : captions) {
    for (int i = 0; i < 29; ++i) engine.Step(dt);
    EXPECT_NE(Caption(), expected);
    engine.Step(dt);
    EXPECT_EQ(Caption(), expected);
  }
  for (int i = 0; i < 29; ++i) engine.Step(dt);
  EXPECT_TRUE(overlay->ActiveSelf());
  // By now 1 + 4 * 30 + 29 = 150 frames have each added 1/150, so the bar is full except for
  // rounding, hence the tolerance.
  EXPECT_NEAR(Fill(), 1.0f, 0.01f);
  engine.Step(dt);
  EXPECT_FALSE(overlay->ActiveSelf()) << "hidden when the fifth caption has been up for 1 s";
  EXPECT_FLOAT_EQ(Fill(), 1.0f);

  // Shown again, it does not start over.
  overlay->SetActive(true);
  Advance(engine, 2.0f);
  EXPECT_EQ(Caption(), "Load Game...");
  EXPECT_TRUE(overlay->ActiveSelf());
}

}  // namespace
}  // namespace fh
