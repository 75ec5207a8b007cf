/*
 * Drives the ad buttons' static calls against a small engine and checks what reaches the
 * advertising and analytics services and the stored Cash. Each test builds a Game around the ad
 * service it wants, makes the calls, then reads the store or the services' records. The scripted
 * service pays only when the test finishes the video; the local one needs engine frames to get
 * there.
 */
#include "services/AdCallingScript.h"

#include <gtest/gtest.h>

#include "backends/LocalAdvertising.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

// Members are built before the constructor body runs, so the engine can be handed the address of
// analytics there. The ad service is only borrowed and may be null. Cash starts at 1200, so a paid
// video reads 1700.
struct Game {
  explicit Game(AdvertisingService* ads) {
    engine.Services().Set<AdvertisingService>(ads);
    engine.Services().Set<AnalyticsService>(&analytics);
    engine.AddScene("MainMenu", [](Engine&) {});
    engine.StartScene(0);
    store.SetInt("Cash", 1200);
  }
  ProgressStore store;
  Engine engine{store, 1};
  RecordingAnalytics analytics;
};

TEST(AdCallingScript, AVideoWatchedToTheEndPays500AndNothingOtherwise) {
  struct Case {
    const char* name;
    bool available, watched;
    int shown, cash;
  };
  for (const Case& c : {Case{"watched", true, true, 1, 1700}, Case{"closed early", true, false, 1, 1200},
                        Case{"unavailable", false, true, 0, 1200}}) {
    SCOPED_TRACE(c.name);
    ScriptedAdvertising ads;
    ads.available = c.available;
    ads.watchedToEnd = c.watched;
    Game game(&ads);
    AdCallingScript::VideobtnClicked(game.engine);
    EXPECT_EQ(ads.shownCount, c.shown);
    EXPECT_EQ(game.store.GetInt("Cash"), 1200) << "nothing is paid before the callback";
    // Called even for the unavailable case, where nothing was shown and Cash must stay 1200.
    ads.FinishVideo();
    EXPECT_EQ(game.store.GetInt("Cash"), c.cash);
  }
}

TEST(AdCallingScript, TheLocalServicePaysFromALaterFrame) {
  struct Case {
    const char* name;
    LocalAdvertising::Settings settings;
    int cash;
  };
  const Case cases[] = {
      {"watched", {.available = true, .headlessOutcome = LocalAdvertising::Outcome::Watched, .videoSeconds = 0.5f}, 1700},
      {"closed", {.available = true, .headlessOutcome = LocalAdvertising::Outcome::Closed, .videoSeconds = 0.5f}, 1200},
      {"unavailable", {.available = false, .videoSeconds = 0.5f}, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAdvertising ads(c.settings);
    Game game(&ads);
    game.engine.Services().Set<LocalAdvertising>(&ads);
    game.engine.System<LocalAdvertisingPolling>();
    AdCallingScript::VideobtnClicked(game.engine);
    game.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(game.store.GetInt("Cash"), 1200);
    // One frame of 1/60 s is far short of the 0.5 s video; these 60 more bring the total to about
    // 1.02 s, past its end.
    for (int i = 0; i < 60; ++i) game.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(game.store.GetInt("Cash"), c.cash);
    EXPECT_FALSE(ads.Overlay().showing);
  }
}

TEST(AdCallingScript, WrappersReachTheServices) {
  ScriptedAdvertising ads;
  Game game(&ads);
  AdCallingScript::HideBanner1(game.engine);
  AdCallingScript::HideBanner2(game.engine);
  AdCallingScript::HideMRecAD(game.engine);
  // One counter covers the three wrappers, so this proves three hides, not which banner each one
  // named.
  EXPECT_EQ(ads.hideCount, 3);
  AdCallingScript::GAStart(game.engine);
  AdCallingScript::GAComplete(game.engine);
  AdCallingScript::GAFail(game.engine);
  using E = RecordingAnalytics::Event;
  EXPECT_EQ(game.analytics.events, (std::vector<E>{{ProgressionStatus::Start, "MainMenu"},
                                                   {ProgressionStatus::Complete, "MainMenu"},
                                                   {ProgressionStatus::Fail, "MainMenu"}}));
}

TEST(AdCallingScript, ARunWithoutServicesSkipsQuietly) {
  Game game(nullptr);
  // Replaces the recorder that Game registered; advertising was already null.
  game.engine.Services().Set<AnalyticsService>(nullptr);
  AdCallingScript::VideobtnClicked(game.engine);
  AdCallingScript::HideBanner1(game.engine);
  AdCallingScript::GAStart(game.engine);
  EXPECT_EQ(game.store.GetInt("Cash"), 1200);
}

}  // namespace
}  // namespace fh
