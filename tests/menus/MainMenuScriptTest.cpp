// The main menu: its five seconds, the stored settings, the one-time intro, balances, links, exit.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menus/AnimationEnd.h"
#include "menus/MainMenuScript.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/UrlOpener.h"
#include "tests/menus/MenuTestKit.h"

namespace fh {
namespace {

using test::Advance;
using test::kDt;

// A menu with every reference set, in a scene named "MainMenu" at build index 0.
struct MenuFixture : ::testing::Test {
  // Each engine that Start makes is given this same store, so what one run saves is what the next
  // run reads.
  ProgressStore store;
  std::unique_ptr<Engine> engine;
  ScriptedAdvertising ads;
  RecordingAnalytics analytics;
  RecordingUrlOpener opener;
  StoreLinks links{"FernhollowGames", "com.fernhollow.game"};
  // Set by the scene builder below, so it is valid only for the current run. After another Start
  // it points at the new menu, and object pointers taken from the old one must not be used.
  MainMenuScript* menu = nullptr;

  void SetUp() override { Start(); }

  // A new run of the game on the same store.
  void Start() {
    // The new engine is built before the assignment destroys the old one. The ads, analytics and
    // opener recorders are fixture members, so their counts carry on across starts.
    engine = std::make_unique<Engine>(store, 1);
    engine->Services().Set<AdvertisingService>(&ads);
    engine->Services().Set<AnalyticsService>(&analytics);
    engine->Services().Set<UrlOpener>(&opener);
    engine->Services().Set<StoreLinks>(&links);
    // Scenes are indexed in the order they are added: this one is 0 and "Gameplay" is 1, which the
    // Play test relies on. The services are set before StartScene so that the menu can find them
    // in its first frame.
    engine->AddScene("MainMenu", [this](Engine& e) {
      GameObject* o = e.CreateObject("Menu");
      menu = o->AddComponent<MainMenuScript>();
      menu->MainenuSound = o->AddComponent<SoundSource>("menu_music", true);
      auto obj = [&](const char* n, bool shown = true) {
        GameObject* g = e.CreateObject(n);
        g->SetActive(shown);
        return g;
      };
      // The placeholder "-" differs from any balance, so a label reading "0" proves that the menu
      // wrote it.
      auto label = [&](const char* n) { return obj(n)->AddComponent<Text>("-"); };
      // The markers and panels begin hidden, so one that a test finds shown was switched on by the
      // menu.
      menu->SoundOn = obj("SoundOn", false);
      menu->SoundOff = obj("SoundOff", false);
      menu->LowQ = obj("LowQ", false);
      menu->MedQ = obj("MedQ", false);
      menu->HighQ = obj("HighQ", false);
      menu->CashText = label("CashText");
      menu->CashTextShop = label("CashTextShop");
      menu->Diamondtext = label("Diamondtext");
      menu->DiamondTextShop = label("DiamondTextShop");
      menu->Loading = obj("Loading", false);
      menu->MainMenuItems = obj("MainMenuItems", false);
      menu->AnimItems = obj("AnimItems", false);
      menu->DisplayText = obj("DisplayText")->AddComponent<Text>("");
      e.CreateObject("IntroAnimation")->AddComponent<AnimationEnd>();
      menu->LinkNotice = obj("LinkNotice", false);
      menu->LinkNoticeText = menu->LinkNotice->AddComponent<Text>("");
    });
    engine->AddScene("Gameplay", [](Engine&) {});
    engine->StartScene(0);
    engine->Step(kDt);  // first run
  }

  // Order: cash on the main page, cash in the shop, then diamonds in the same two places.
  std::vector<std::string> Labels() const {
    return {menu->CashText->GetText(), menu->CashTextShop->GetText(), menu->Diamondtext->GetText(),
            menu->DiamondTextShop->GetText()};
  }
  std::array<bool, 3> QualityMarkers() const { return {menu->LowQ->ActiveSelf(), menu->MedQ->ActiveSelf(), menu->HighQ->ActiveSelf()}; }
  // Counts only events that match both the Start status and the name, summed over all runs of the
  // current test.
  int MenuEvents() const {
    return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(),
                                       RecordingAnalytics::Event{ProgressionStatus::Start, "MainMenu"}));
  }
};

TEST_F(MenuFixture, FreshStoreAppliesDefaultsAndRevealsTheMenuAfter5s) {
  EXPECT_EQ(engine->TimeScale(), 1.0f);
  EXPECT_EQ(ads.initializeCount, 1);
  EXPECT_EQ(QualityMarkers(), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(engine->QualityLevel(), 1);
  EXPECT_TRUE(menu->SoundOn->ActiveSelf());
  EXPECT_FALSE(menu->SoundOff->ActiveSelf());
  EXPECT_TRUE(menu->MainenuSound->IsPlaying());
  EXPECT_TRUE(menu->Loading->ActiveSelf());

  // The five seconds count from the frame SetUp has already run: 299 more frames leave Loading up,
  // and the 300th takes it down.
  Advance(*engine, 5.0f - kDt);
  EXPECT_TRUE(menu->Loading->ActiveSelf());
  EXPECT_EQ(MenuEvents(), 0);
  engine->Step(kDt);
  EXPECT_FALSE(menu->Loading->ActiveSelf());
  EXPECT_TRUE(menu->MainMenuItems->ActiveSelf());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ(MenuEvents(), 1);
  EXPECT_GE(analytics.initializeCount, 1);
}

TEST_F(MenuFixture, SettingsAreStoredAndAppliedAtTheNextStart) {
  struct Case {
    int quality, sound;
    std::array<bool, 3> markers;
    int storedQuality, storedSound, level;
    bool soundOn;
  };
  // The columns follow Case: the two values asked for, then the markers, stored quality, stored
  // sound, engine level and sound state expected after a restart. Sound 0 means on. The rows share
  // one store, so each starts from what the row before it saved.
  const Case cases[] = {
      {2, 1, {false, true, false}, 2, 1, 2, false},
      {3, 0, {false, false, true}, 3, 0, 3, true},
      {1, 2, {true, false, false}, 1, 1, 1, false},  // any sound value but 0 is off, stored as 1
  };
  for (const Case& c : cases) {
    // Labels a failure with both inputs in one number: quality 2 with sound 1 gives 21.
    SCOPED_TRACE(c.quality * 10 + c.sound);
    menu->SelectQuality(c.quality);
    menu->SelectSound(c.sound);
    EXPECT_EQ(store.GetInt("Quality"), c.storedQuality);
    EXPECT_EQ(store.GetInt("Sound"), c.storedSound);
    // Restarting makes the checks below see what a new menu read from the store, not what the
    // Select calls left on screen.
    Start();
    EXPECT_EQ(QualityMarkers(), c.markers);
    EXPECT_EQ(engine->QualityLevel(), c.level);
    EXPECT_EQ(menu->SoundOn->ActiveSelf(), c.soundOn);
    EXPECT_EQ(menu->SoundOff->ActiveSelf(), !c.soundOn);
    EXPECT_EQ(menu->MainenuSound->IsPlaying(), c.soundOn);
  }
}

TEST_F(MenuFixture, QualityOutsideOneToThreeKeepsTheMarkersAndIsStoredAsAsked) {
  for (int q : {0, kQualityLevelCount + 1}) {
    // A valid choice first gives the markers a known state to keep. It also stores 2, so reading
    // back 0 shows that the 0 was really written.
    menu->SelectQuality(2);
    menu->SelectQuality(q);
    EXPECT_EQ(QualityMarkers(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(store.GetInt("Quality"), q);
    Start();
    EXPECT_EQ(store.GetInt("Quality"), q) << "the next start passes the same value again";
  }
}

TEST_F(MenuFixture, IntroPlaysItsCaptionsOncePerInstallation) {
  menu->AnimationStart();
  EXPECT_TRUE(menu->AnimItems->ActiveSelf());
  EXPECT_FALSE(menu->MainMenuItems->ActiveSelf());
  // The flag is stored when the intro begins, not when it ends, so an intro cut short does not
  // play again.
  EXPECT_EQ(store.GetInt("MainMenuAnim"), 1);
  EXPECT_EQ(menu->DisplayText->GetText(), "Welcome to Fernhollow.");

  GameObject& caption = menu->DisplayText->Object();
  Advance(*engine, 5.0f);
  EXPECT_TRUE(menu->MainMenuItems->ActiveSelf()) << "the start-up MainStart still fires at 5 s";
  // With the 5 s above, the checks from here on fall 7.5, 8.5, 16.5, 24.5 and 44.5 s after
  // AnimationStart. The caption object is hidden between the first two texts.
  Advance(*engine, 2.5f);
  EXPECT_FALSE(caption.ActiveSelf());
  Advance(*engine, 1.0f);
  EXPECT_TRUE(caption.ActiveSelf());
  EXPECT_EQ(menu->DisplayText->GetText(), "You are leader of your Fernhollow.");
  Advance(*engine, 8.0f);
  EXPECT_EQ(menu->DisplayText->GetText(), "Get use to Game Controls.");
  Advance(*engine, 8.0f);
  EXPECT_EQ(menu->DisplayText->GetText(), "Successfully Raise your family in the Jungle.");
  Advance(*engine, 20.0f);
  EXPECT_TRUE(caption.ActiveSelf()) << "the last caption stays";

  // The next start goes straight to the menu: no captions, and a second "MainMenu" event.
  Start();
  menu->AnimationStart();
  EXPECT_FALSE(menu->AnimItems->ActiveSelf());
  EXPECT_TRUE(menu->MainMenuItems->ActiveSelf());
  EXPECT_EQ(menu->DisplayText->GetText(), "");
  // The count already holds events from the first run and from the call above, so only the one
  // added by this run's five-second timer is compared.
  const int before = MenuEvents();
  Advance(*engine, 5.0f);
  EXPECT_EQ(MenuEvents(), before + 1);
}

TEST_F(MenuFixture, IntroEndHandsControlBackToTheMenu) {
  menu->AnimationStart();
  // Calls the animation's end event directly, with no frame run, so the menu has to appear and
  // Loading has to go within the call itself.
  engine->FindObjectOfType<AnimationEnd>()->AnimEnd();
  EXPECT_TRUE(menu->MainMenuItems->ActiveSelf());
  EXPECT_FALSE(menu->Loading->ActiveSelf());
  EXPECT_EQ(MenuEvents(), 1);
}

TEST_F(MenuFixture, BalancesMayGoBelowZeroAndBothLabelsFollow) {
  // Written behind the menu's back after it started: AddCash must work from the stored value, 50 -
  // 100 = -50. The labels follow without a frame being run.
  store.SetInt("Cash", 50);
  menu->AddCash(-100);
  menu->AddDiamond(7);
  EXPECT_EQ(store.GetInt("Cash"), -50);
  EXPECT_EQ(store.GetInt("Diamond"), 7);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"-50", "-50", "7", "7"}));
}

TEST_F(MenuFixture, StoreLinksExitAndPlay) {
  menu->MoreAppsBtn();
  menu->RateUsBtn();
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"market://search?q=pub:FernhollowGames",
                                                     "market://details?id=com.fernhollow.game"}));
  // Exit only raises a request. The engine keeps running, so the same test can go on to press
  // Play.
  menu->ExitBtnClicked();
  EXPECT_TRUE(engine->QuitRequested());

  menu->PlayBtnClicked();
  // Checked before the next frame, while the menu scene and its objects still exist.
  EXPECT_TRUE(menu->Loading->ActiveSelf());
  engine->Step(kDt);
  EXPECT_EQ(engine->ActiveSceneIndex(), 1) << "Play loads the next scene in build order";
}

TEST(StoreLinkAddresses, AreTheSettingsBeginningsWithTheNamesUrlEncoded) {
  const StoreLinks phone{"Fernhollow Games", "com.fernhollow.game"};
  EXPECT_EQ(phone.MoreAppsAddress(), "market://search?q=pub:Fernhollow%20Games");
  EXPECT_EQ(phone.RateUsAddress(), "market://details?id=com.fernhollow.game");
  const StoreLinks desktop{"Fern & Co/Ø?#", "com.fernhollow.game", "https://store.example/search?q=pub:",
                           "https://store.example/details?id="};
  EXPECT_EQ(desktop.MoreAppsAddress(), "https://store.example/search?q=pub:Fern%20%26%20Co%2F%C3%98%3F%23");
  EXPECT_EQ(desktop.RateUsAddress(), "https://store.example/details?id=com.fernhollow.game");
}

// A link the system cannot open is told on screen: refused at once, or failing a moment later
// (the opener found no browser).
TEST_F(MenuFixture, AStoreLinkThatCannotBeOpenedIsToldOnScreen) {
  menu->MoreAppsBtn();
  Advance(*engine, 9.0f);
  EXPECT_FALSE(menu->LinkNotice->ActiveSelf()) << "opened: nothing to tell";

  opener.refuse = true;
  menu->RateUsBtn();
  EXPECT_TRUE(menu->LinkNotice->ActiveSelf());
  EXPECT_NE(menu->LinkNoticeText->GetText().find("market://details?id=com.fernhollow.game"), std::string::npos);

  // Hidden by hand, so that the notice seen below can only come from the second failure.
  menu->LinkNotice->SetActive(false);
  opener.refuse = false;
  menu->MoreAppsBtn();
  engine->Step(kDt);
  EXPECT_FALSE(menu->LinkNotice->ActiveSelf());
  // The opener accepted this link, and the failure is reported only after a frame has passed. The
  // menu must keep asking after the click, and the notice must name this link, not the one refused
  // earlier.
  opener.failedLater = 1;
  Advance(*engine, 0.5f);
  EXPECT_TRUE(menu->LinkNotice->ActiveSelf());
  EXPECT_NE(menu->LinkNoticeText->GetText().find("market://search?q=pub:FernhollowGames"), std::string::npos);
}

TEST_F(MenuFixture, StoreLinksWithoutAnOpenerDoNothing) {
  // Removed after the menu has started, so the click itself has to cope with the missing service.
  engine->Services().Set<UrlOpener>(nullptr);
  LogCapture log;
  menu->RateUsBtn();
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(log.Contains("nothing opened"));
}

TEST_F(MenuFixture, BalancesStopAtTheEndsOfTheRange) {
  // Each balance is 5 away from its limit and is pushed 100 towards it. A plain int sum would
  // overflow, which is undefined behaviour, so the result has to stop at the limit.
  store.SetInt("Cash", std::numeric_limits<int>::min() + 5);
  store.SetInt("Diamond", std::numeric_limits<int>::max() - 5);
  menu->AddCash(-100);
  menu->AddDiamond(100);
  EXPECT_EQ(store.GetInt("Cash"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("Diamond"), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace fh
