// Headless, a fresh store through the real scenes: the boot splash, the menu's first start
// (intro, profile, tutorial), the shop, level selection and the start of the chosen hunt.
#include <gtest/gtest.h>

#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/UiEventSystem.h"
#include "platform/UrlOpener.h"
#include "progress/FreshStore.h"
#include "scenes/SceneList.h"
#include "tests/menus/MenuTestKit.h"

namespace fh {
namespace {

using test::Advance;
using test::Find;
using test::kDt;
using test::Reachable;
using test::Tap;

// Plays the game's real scenes from the boot splash to the hunt, by tapping interface paths and
// advancing simulated time. Shown, LabelAt, Tap and Reachable all take a path from the scene root,
// so renaming an object in a scene breaks these tests. Steps depend on the ones before: intro,
// profile, tutorial and chest follow each other on a fresh store, and each must be finished or
// skipped before the main page is free. Saved keys are read along the way to confirm that a tap
// did more than change the display.
struct FlowFixture : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 7};
  ScriptedAdvertising ads;
  RecordingAnalytics analytics;
  RecordingUrlOpener opener;
  StoreLinks links{"FernhollowGames", "com.fernhollow.game"};

  void SetUp() override {
    // Seeding and the services come before StartScene, so the boot scene finds its saved values
    // and its ad and analytics services from the beginning.
    SeedFreshStore(store);
    engine.Services().Set<AdvertisingService>(&ads);
    engine.Services().Set<AnalyticsService>(&analytics);
    engine.Services().Set<UrlOpener>(&opener);
    engine.Services().Set<StoreLinks>(&links);
    AddGameScenes(engine);
    engine.StartScene(kBootSceneIndex);
  }
  bool Shown(const std::string& path) {
    // A missing path counts as not shown, so a negative check also passes on a misspelt path. An
    // object under a hidden parent is not shown either, whatever its own flag says.
    GameObject* o = Find(engine, path);
    return o && o->ActiveInHierarchy();
  }
  std::string LabelAt(const std::string& path) {
    GameObject* o = Find(engine, path);
    return o ? o->GetComponent<Text>()->GetText() : "?";
  }
  // From the boot splash to the menu's main page, past the intro (skipped when it plays).
  void ToMainPage() {
    // 6.5 s is the splash's time before the menu, and the extra step covers its first run, which
    // is time zero.
    Advance(engine, 6.5f + kDt);
    ASSERT_EQ(engine.ActiveSceneName(), "MainMenu");
    Advance(engine, 5.0f + 2 * kDt);
    // The order matters: the intro leads to the profile, the profile to the tutorial, and the
    // chest comes only after these. Each is tested with Shown first, so the helper also works on a
    // store where some of them are already done.
    if (Shown("Canvas/AnimItems")) Tap(engine, "Canvas/AnimItems/SkipBtn");
    if (Shown("Canvas/ProfilePanel")) Tap(engine, "Canvas/ProfilePanel/LaterBtn");
    if (Shown("Canvas/TutorialRoot")) {
      Tap(engine, "Canvas/TutorialRoot/SkipBtn");
      // Leaving the tutorial reloads the menu scene: 4.8 s until the reload, then the 5 s under
      // Loading again, with two steps for the first runs.
      Advance(engine, 4.8f + 5.0f + 2 * kDt);
    }
    if (Shown("Canvas/DailyChestRoot/DailyChest/ChestDialouge")) Tap(engine, "Canvas/DailyChestRoot/DailyChest/ChestDialouge/Window/Cross");
    // A failed ASSERT in a helper returns from the helper only. The calling test goes on, so its
    // later failures may just follow from this one.
    ASSERT_TRUE(Shown("Canvas/MainMenuItems"));
  }
};

TEST_F(FlowFixture, FreshStoreBootsThroughTheFirstStartIntoTheShopLevelsAndTheHunt) {
  // Boot splash: the first-load panel, then the menu at 6.5 s.
  EXPECT_EQ(engine.ActiveSceneName(), "Boot");
  ASSERT_NE(engine.FindByPath("Services"), nullptr);
  engine.Step(kDt);
  EXPECT_TRUE(Shown("Canvas/FirstLoad"));
  Advance(engine, 6.5f);
  ASSERT_EQ(engine.ActiveSceneName(), "MainMenu");

  // The menu prepares under Loading for 5 s; on a first start the intro follows.
  engine.Step(kDt);
  EXPECT_TRUE(Shown("Canvas/Loading"));
  // The page behind Loading must not take taps yet. Reachable is stricter than Shown here, as it
  // asks whether the button can be tapped.
  EXPECT_FALSE(Reachable(engine, "Canvas/MainMenuItems/PlayBtn"));
  Advance(engine, 5.0f + kDt);
  EXPECT_FALSE(Shown("Canvas/Loading"));
  ASSERT_TRUE(Shown("Canvas/AnimItems"));
  EXPECT_EQ(store.GetInt("MainMenuAnim"), 1);
  Advance(engine, 1.5f);
  EXPECT_EQ(LabelAt("Canvas/AnimItems/DisplayText"), "Welcome to Fernhollow.") << "the caption has typed itself out";

  // Skip: the menu is back, with the profile alone over it (the tutorial follows it).
  Tap(engine, "Canvas/AnimItems/SkipBtn");
  EXPECT_FALSE(Shown("Canvas/AnimItems"));
  EXPECT_TRUE(Shown("Canvas/MainMenuItems"));
  EXPECT_TRUE(Shown("Canvas/ProfilePanel"));
  EXPECT_FALSE(Shown("Canvas/TutorialRoot")) << "the profile comes first";

  // Profile: a name typed and a flag picked enable OK.
  Tap(engine, "Canvas/ProfilePanel/NameField");
  ASSERT_TRUE(engine.System<UiEventSystem>().TypeText("Ash"));
  // A step goes by before OK is read, so the panel has a chance to react to the typed name. The
  // name alone must not enable the button; it takes the flag as well.
  engine.Step(kDt);
  EXPECT_FALSE(Find(engine, "Canvas/ProfilePanel/OKBtn")->GetComponent<Button>()->IsInteractable());
  Tap(engine, "Canvas/ProfilePanel/Flag2");
  engine.Step(kDt);
  Tap(engine, "Canvas/ProfilePanel/OKBtn");
  EXPECT_EQ(store.GetString("Name"), "Ash");
  EXPECT_EQ(store.GetInt("Flag"), 2);
  EXPECT_FALSE(Shown("Canvas/ProfilePanel"));
  EXPECT_TRUE(Shown("Canvas/TutorialRoot"));

  // Tutorial: five steps, then the scene reloads; the intro does not come back.
  for (int step = 0; step < 5; ++step) Tap(engine, "Canvas/TutorialRoot/OkBtn");
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
  EXPECT_TRUE(Shown("Canvas/Loading"));
  // The fifth OK saves the tutorial as done and brings up Loading. The time covers the wait before
  // the reload and the new scene's 5 s start, after which the saved keys keep the intro and
  // tutorial away.
  Advance(engine, 4.8f + 5.0f + 2 * kDt);
  EXPECT_TRUE(Shown("Canvas/MainMenuItems"));
  EXPECT_FALSE(Shown("Canvas/AnimItems"));
  EXPECT_FALSE(Shown("Canvas/TutorialRoot"));
  EXPECT_EQ(LabelAt("Canvas/MainMenuItems/Balances/CashText"), "0");
  // The first chest reward is offered now that the first start's steps are done.
  ASSERT_TRUE(Shown("Canvas/DailyChestRoot/DailyChest/ChestDialouge"));
  // Closes the chest window before the main page is used again, as the next tap goes to a button
  // on that page.
  Tap(engine, "Canvas/DailyChestRoot/DailyChest/ChestDialouge/Window/Cross");

  // Shop: wolf 3 is owned and chosen by showing it; environments unlock in order.
  Tap(engine, "Canvas/MainMenuItems/ShopBtn");
  ASSERT_TRUE(Shown("Canvas/AnimalSelection"));
  EXPECT_FALSE(Shown("Canvas/MainMenuItems"));
  // Gives the shop its first run after being shown, before one of its wolf buttons is tapped.
  engine.Step(kDt);
  Tap(engine, "Canvas/AnimalSelection/WolfButtons/Wolf3Btn");
  EXPECT_EQ(store.GetInt("SelectedBus"), 3);
  EXPECT_TRUE(Reachable(engine, "Canvas/AnimalSelection/Environments/Env1/Select"));
  EXPECT_FALSE(Reachable(engine, "Canvas/AnimalSelection/Environments/Env2/Select")) << "a locked ground cannot be chosen";
  EXPECT_TRUE(Reachable(engine, "Canvas/AnimalSelection/Environments/Env2/Lock/BuyEnv"));
  EXPECT_FALSE(Reachable(engine, "Canvas/AnimalSelection/Environments/Env3/Lock/BuyEnv")) << "only the next one is for sale";
  // The button can be tapped, but the purchase is refused. The default of 1 in the check stands
  // for the first environment being open when the key is absent.
  Tap(engine, "Canvas/AnimalSelection/Environments/Env2/Lock/BuyEnv");
  EXPECT_EQ(store.GetInt("TotalEnv", 1), 1) << "no Diamonds yet";

  // Level selection: only level 1 is open; it starts the hunt 5 s later.
  Tap(engine, "Canvas/AnimalSelection/SelectBtn");
  ASSERT_TRUE(Shown("Canvas/LevelSelection"));
  EXPECT_FALSE(Reachable(engine, "Canvas/LevelSelection/Level2"));
  Tap(engine, "Canvas/LevelSelection/Level1");
  EXPECT_EQ(store.GetInt("CurrentLevel"), 1);
  EXPECT_TRUE(Shown("Canvas/LevelSelection/Loading"));
  Advance(engine, 5.0f);
  EXPECT_EQ(engine.ActiveSceneIndex(), kHuntSceneIndex);
  EXPECT_EQ(store.GetInt("SelectedBus"), 3);

  // The menu scene started twice, at the first start and after the tutorial's reload, so at least
  // two events are due. It is a lower bound because the end of the intro also sends one.
  const int menuEvents = static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(),
                                                     RecordingAnalytics::Event{ProgressionStatus::Start, "MainMenu"}));
  EXPECT_GE(menuEvents, 2);
  // The whole run hides the ad once, and that call is the boot splash's.
  EXPECT_EQ(ads.hideCount, 1);
}

TEST_F(FlowFixture, TheIntroEndsByItselfAndLeadsToTheProfile) {
  Advance(engine, 6.5f + kDt);
  Advance(engine, 5.0f + 2 * kDt);
  ASSERT_TRUE(Shown("Canvas/AnimItems"));
  // 32 s into the intro the last caption is up and the intro still runs, and 1.5 s later it has
  // ended with no tap. The end therefore falls between these two checks, so a change to the
  // caption times has to move both.
  Advance(engine, 32.0f);
  EXPECT_EQ(LabelAt("Canvas/AnimItems/DisplayText"), "Successfully Raise your family in the Jungle.");
  EXPECT_TRUE(Shown("Canvas/AnimItems"));
  Advance(engine, 1.5f);
  EXPECT_FALSE(Shown("Canvas/AnimItems"));
  EXPECT_TRUE(Shown("Canvas/MainMenuItems"));
  EXPECT_TRUE(Shown("Canvas/ProfilePanel"));
  // Putting off the profile is enough to bring up the tutorial; no name or flag is needed.
  Tap(engine, "Canvas/ProfilePanel/LaterBtn");
  EXPECT_TRUE(Reachable(engine, "Canvas/TutorialRoot/SkipBtn"));
}

TEST_F(FlowFixture, MainPageControls) {
  ToMainPage();
  Tap(engine, "Canvas/MainMenuItems/Settings/Quality3");
  EXPECT_EQ(store.GetInt("Quality"), 3);
  EXPECT_EQ(engine.QualityLevel(), 3);
  EXPECT_TRUE(Shown("Canvas/MainMenuItems/Settings/Quality3/Marker"));
  EXPECT_FALSE(Shown("Canvas/MainMenuItems/Settings/Quality1/Marker"));
  Tap(engine, "Canvas/MainMenuItems/Settings/SoundOffBtn");
  EXPECT_EQ(store.GetInt("Sound"), 1);
  EXPECT_FALSE(Find(engine, "MenuSystems")->GetComponent<SoundSource>()->IsPlaying());
  EXPECT_TRUE(Shown("Canvas/MainMenuItems/Settings/SoundOffBtn/Marker"));
  // Vibration: on from a fresh store; off is stored and marked, and on again.
  EXPECT_TRUE(Shown("Canvas/MainMenuItems/Settings/VibrationOnBtn/Marker"));
  Tap(engine, "Canvas/MainMenuItems/Settings/VibrationOffBtn");
  EXPECT_EQ(store.GetInt("Vibration"), 1);
  EXPECT_TRUE(Shown("Canvas/MainMenuItems/Settings/VibrationOffBtn/Marker"));
  EXPECT_FALSE(Shown("Canvas/MainMenuItems/Settings/VibrationOnBtn/Marker"));
  Tap(engine, "Canvas/MainMenuItems/Settings/VibrationOnBtn");
  EXPECT_EQ(store.GetInt("Vibration", 1), 0);
  EXPECT_TRUE(Shown("Canvas/MainMenuItems/Settings/VibrationOnBtn/Marker"));

  Tap(engine, "Canvas/MainMenuItems/MoreAppsBtn");
  Tap(engine, "Canvas/MainMenuItems/RateUsBtn");
  EXPECT_EQ(opener.opened.size(), 2u);

  Tap(engine, "Canvas/MainMenuItems/ProfileBtn");
  EXPECT_TRUE(Shown("Canvas/ProfilePanel"));
  Tap(engine, "Canvas/ProfilePanel/LaterBtn");
  Tap(engine, "Canvas/MainMenuItems/TutorialBtn");
  EXPECT_TRUE(Shown("Canvas/TutorialRoot"));
  engine.Step(kDt);  // the tutorial's first run
  EXPECT_TRUE(Shown("Canvas/TutorialRoot/Step0"));
  EXPECT_NE(engine.FindByPath("Canvas/DailyQuestsRoot"), nullptr);
  EXPECT_NE(engine.FindByPath("Canvas/DailyChestRoot"), nullptr);
  Tap(engine, "Canvas/TutorialRoot/SkipBtn");
  Advance(engine, 4.8f + 5.0f + 2 * kDt);

  // Shop round trip, the buy dialog asks first, and the dialogs close.
  store.SetInt("Cash", 100);
  Tap(engine, "Canvas/MainMenuItems/ShopBtn");
  engine.Step(kDt);
  Tap(engine, "Canvas/AnimalSelection/WolfButtons/Wolf6Btn");
  EXPECT_EQ(LabelAt("Canvas/AnimalSelection/VehiclePriceText"), "2000");
  Tap(engine, "Canvas/AnimalSelection/BuyButton");
  EXPECT_TRUE(Shown("Canvas/AnimalSelection/BuyDialog"));
  Tap(engine, "Canvas/AnimalSelection/BuyDialog/YesBtn");
  EXPECT_EQ(store.GetInt("Cash"), 100) << "never bought into debt";
  EXPECT_TRUE(Shown("Canvas/AnimalSelection/NotEnoughCashDialog"));
  Tap(engine, "Canvas/AnimalSelection/NotEnoughCashDialog/OkBtn");
  Tap(engine, "Canvas/AnimalSelection/BackBtn");
  EXPECT_TRUE(Shown("Canvas/MainMenuItems"));
  EXPECT_EQ(store.GetInt("SelectedBus"), 1);

  Tap(engine, "Canvas/MainMenuItems/PlayBtn");
  EXPECT_EQ(engine.ActiveSceneIndex(), kHuntSceneIndex) << "Play loads the scene after the menu";
}

// The quests dialog is modal: it dims the page and every press outside its box lands on the
// cover, not on the page's controls; closed, the page takes presses again.
TEST_F(FlowFixture, TheDailyQuestsDialogCoversTheMainPage) {
  ToMainPage();
  const std::string page = "Canvas/MainMenuItems/";
  const std::string day1 = "Canvas/DailyQuestsRoot/DailyQuests/Day1";
  Tap(engine, page + "DailyQuestsBtn");
  ASSERT_TRUE(Shown(day1));
  for (const char* control : {"PlayBtn", "ShopBtn", "TutorialBtn", "Settings/Quality3", "ExitBtn"})
    EXPECT_FALSE(Reachable(engine, page + control)) << control << " can be pressed under the dialog";
  engine.System<UiEventSystem>().Tap(Find(engine, page + "PlayBtn")->GetComponent<RectTransform>()->CanvasRect().Center());
  Advance(engine, 0.5f);
  EXPECT_EQ(engine.ActiveSceneName(), "MainMenu") << "a press beside the box started the hunt";
  EXPECT_TRUE(Shown(day1)) << "a press beside the box is no close";
  EXPECT_TRUE(Reachable(engine, day1 + "/Close"));
  Tap(engine, day1 + "/Close");
  EXPECT_FALSE(Shown(day1));
  EXPECT_TRUE(Reachable(engine, page + "PlayBtn"));
}

TEST_F(FlowFixture, ExitQuits) {
  // Exit is on the main page, so the whole first start has to be passed before it can be tapped.
  ToMainPage();
  Tap(engine, "Canvas/MainMenuItems/ExitBtn");
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace fh
