// The daily reward chest over the real dialog: the fresh store, the countdown, a cycle of seven
// slots, the rewards, and a clock set back.
#include "daily/RealTimeScript.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <string>

#include "kinds/WolfCoats.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "platform/UiEventSystem.h"
#include "progress/FreshStore.h"
#include "scenes/DailyChest.h"
#include "scenes/SceneKit.h"

namespace fh {
namespace {

constexpr double kDay = 86400.0;

struct DailyChestTest : ::testing::Test {
  ProgressStore store;
  ManualLocalClock clock{*LocalTicks(2024, 5, 1, 9)};
  Engine engine{store, 3};
  RealTimeScript* chest = nullptr;
  SoundSource* music = nullptr;
  GameObject* dialog = nullptr;

  void SetUp() override {
    SeedFreshStore(store);
    engine.Services().Set<LocalClock>(&clock);
    engine.AddScene("MainMenu", [this](Engine& e) {
      GameObject* canvas = kit::MakeCanvas(e, "Canvas");
      music = e.CreateObject("Music")->AddComponent<SoundSource>("music", true);
      DailyChestOptions options;
      options.music = music;
      chest = BuildDailyChest(e, kit::Ui(e, canvas, "DailyChestRoot", RectTransform::Stretch()), options);
      dialog = chest->ChestDialouge;
    });
  }
  void Start() {
    engine.StartScene(0);
    engine.Step(1.0f / 60);
  }
  int Slot(int n) const { return store.GetInt("click" + std::to_string(n) + "rewrd", 0); }
  GameObject* CollectControl(int n) const { return chest->collectButton[static_cast<std::size_t>(n - 1)]; }
  void Collect(int n) { ASSERT_TRUE(CollectControl(n)->GetComponent<Button>()->Click()) << "slot " << n; }
  // The timer runs out once more.
  void RunOut() {
    clock.AdvanceSeconds(kDay + 1.0);
    engine.Step(1.0f / 60);
  }
};

TEST(ChestCountdown, FormatsHoursMinutesAndRoundedSeconds) {
  const struct {
    float remaining;
    const char* text;
  } cases[] = {{3725.4f, "1:02:05"}, {3599.7f, "0:59:60"}, {86400.0f, "24:00:00"}, {86399.6f, "23:59:60"},
               {86399.4f, "23:59:59"}, {59.49f, "0:00:59"}, {0.2f, "0:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(RealTimeScript::CountdownText(c.remaining), c.text) << c.remaining;
}

TEST_F(DailyChestTest, FreshStoreReadiesSlotOneAndOpensTheDialog) {
  const std::uint64_t start = clock.NowTicks();
  Start();
  EXPECT_EQ(Slot(1), 2);
  EXPECT_EQ(store.GetInt("collect"), 1);
  EXPECT_EQ(store.GetString("LastChestOpen"), std::to_string(start));
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_FALSE(music->Enabled());
  EXPECT_TRUE(CollectControl(1)->ActiveSelf());
  EXPECT_FALSE(chest->lockRewrd[0]->ActiveSelf());
  EXPECT_TRUE(chest->cashAnimatr[0]->Enabled());
  for (int n = 2; n <= 7; ++n) {
    EXPECT_EQ(Slot(n), 0);
    EXPECT_FALSE(CollectControl(n)->ActiveSelf());
    EXPECT_TRUE(chest->lockRewrd[static_cast<std::size_t>(n - 1)]->ActiveSelf());
  }

  // The countdown follows the clock from the restart.
  EXPECT_EQ(chest->chestTimer->GetText(), "24:00:00");
  clock.AdvanceSeconds(0.3);
  engine.Step(1.0f / 60);
  EXPECT_EQ(chest->chestTimer->GetText(), "23:59:60");
  clock.AdvanceSeconds(0.3);
  engine.Step(1.0f / 60);
  EXPECT_EQ(chest->chestTimer->GetText(), "23:59:59");

  EXPECT_EQ(chest->UserCash->GetText(), "0") << "the dialog's balance is filled when it opens";

  // Closing the dialog brings the music back, as the sound setting ("Sound" 0: on) asks.
  EXPECT_FALSE(music->IsPlaying());
  chest->CrossClick();
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_TRUE(music->Enabled());
  EXPECT_TRUE(music->IsPlaying());
  engine.FindByPath("Canvas/DailyChestRoot/DailyChest/DailyRewrdButton")->GetComponent<Button>()->Click();
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_FALSE(music->Enabled());
  EXPECT_FALSE(music->IsPlaying()) << "switched off, the music stops";
  store.SetInt("Sound", 1);
  chest->CrossClick();
  EXPECT_FALSE(music->IsPlaying()) << "the setting says off";
}

TEST_F(DailyChestTest, TheDialogWaitsWhileACoverIsShownAlsoOverAReload) {
  GameObject* cover = nullptr;
  engine.AddScene("Covered", [&](Engine& e) {
    GameObject* canvas = kit::MakeCanvas(e, "Canvas");
    cover = kit::Ui(e, canvas, "Cover", RectTransform::Stretch());
    DailyChestOptions options;
    options.waitWhileShown = {cover};
    chest = BuildDailyChest(e, kit::Ui(e, canvas, "DailyChestRoot", RectTransform::Stretch()), options);
  });
  engine.StartScene(1);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Slot(1), 2) << "the slot is readied at once";
  EXPECT_FALSE(chest->ChestDialouge->ActiveSelf());
  EXPECT_EQ(store.GetInt("ChestUnseen"), 1);

  // The opening is owed over a reload (the tutorial's end reloads the menu).
  engine.ReloadScene();
  engine.Step(1.0f / 60);
  EXPECT_FALSE(chest->ChestDialouge->ActiveSelf());
  cover->SetActive(false);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(chest->ChestDialouge->ActiveSelf());
  EXPECT_EQ(store.GetInt("ChestUnseen"), 0);
  EXPECT_EQ(store.GetInt("collect"), 1) << "nothing readied twice";

  // Seen once, it does not open again at the next start.
  engine.ReloadScene();
  engine.Step(1.0f / 60);
  cover->SetActive(false);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(chest->ChestDialouge->ActiveSelf());
}

// Counts the taps of the control the player meant, under where the chest's dialog opens.
class TapCount : public Behaviour {
  FH_BEHAVIOUR(TapCount)
 public:
  static void Describe(ClassInfo<TapCount>& c) { FH_HANDLERS(c, TapCount, Tapped); }
  void Tapped() { ++taps; }
  int taps = 0;
};

TEST_F(DailyChestTest, ATapInTheFrameASlotIsReadiedGoesToWhatThePlayerSaw) {
  Button* play = nullptr;
  TapCount* count = nullptr;
  engine.AddScene("MenuWithPlay", [&](Engine& e) {
    GameObject* canvas = kit::MakeCanvas(e, "Canvas");
    play = kit::MakeButton(e, canvas, "Play", RectTransform({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}), "PLAY");
    count = play->Object().AddComponent<TapCount>();
    play->Bind(count, &TapCount::Tapped);
    chest = BuildDailyChest(e, kit::Ui(e, canvas, "DailyChestRoot", RectTransform::Stretch()), DailyChestOptions{});
  });
  engine.StartScene(1);
  engine.Step(1.0f / 60);
  chest->CrossClick();
  UiEventSystem& ui = engine.System<UiEventSystem>();
  const Vec2 centre = engine.CanvasSize() * 0.5f;

  // A tap (down and up) in the frame the timer runs out.
  clock.AdvanceSeconds(kDay + 1.0);
  ui.Tap(centre);
  engine.Step(1.0f / 60);
  EXPECT_EQ(count->taps, 1) << "the tap reached the control under the finger, not the dialog's cover";
  EXPECT_EQ(Slot(2), 2);
  EXPECT_TRUE(chest->ChestDialouge->ActiveSelf()) << "the dialog opens in the same frame, after the tap";

  // A press held over the frame the timer runs out: the lift still clicks, then the dialog opens.
  chest->CrossClick();
  ui.PointerDown(0, centre);
  engine.Step(1.0f / 60);
  clock.AdvanceSeconds(kDay + 1.0);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Slot(3), 2);
  EXPECT_FALSE(chest->ChestDialouge->ActiveSelf()) << "the dialog waits for the finger";
  ui.PointerUp(0, centre);
  engine.Step(1.0f / 60);
  EXPECT_EQ(count->taps, 2);
  EXPECT_TRUE(chest->ChestDialouge->ActiveSelf());
  EXPECT_EQ(store.GetInt("ChestUnseen"), 0);
}

TEST_F(DailyChestTest, SevenRunOutsThenTheSeventhCollectionResetsTheCycle) {
  Start();
  for (int k = 2; k <= 7; ++k) RunOut();
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(Slot(n), 2) << n;
  EXPECT_EQ(store.GetInt("collect"), 7);
  // Slot 7 does not restart the timer; further run-outs change nothing.
  const std::string sixthStart = store.GetString("LastChestOpen");
  RunOut();
  RunOut();
  EXPECT_EQ(store.GetInt("collect"), 7);
  EXPECT_EQ(store.GetString("LastChestOpen"), sixthStart);

  // Collected in any order; the state persists at once.
  for (int n : {3, 1, 7, 2, 6, 4}) Collect(n);
  EXPECT_EQ(Slot(3), 1);
  EXPECT_EQ(store.GetInt("CollectClick"), 6);
  EXPECT_TRUE(chest->collected[2]->ActiveSelf());
  EXPECT_FALSE(CollectControl(3)->ActiveSelf());
  EXPECT_FALSE(chest->cashAnimatr[2]->Enabled());

  clock.AdvanceSeconds(5.0);
  Collect(5);
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(Slot(n), 0) << n;
    EXPECT_TRUE(chest->lockRewrd[static_cast<std::size_t>(n - 1)]->ActiveSelf()) << n;
    EXPECT_FALSE(chest->collected[static_cast<std::size_t>(n - 1)]->ActiveSelf()) << n;
  }
  EXPECT_EQ(store.GetInt("collect", -1), 0);
  EXPECT_EQ(store.GetInt("CollectClick", -1), 0);
  EXPECT_EQ(store.GetString("LastChestOpen"), std::to_string(clock.NowTicks()));
  // Six cash slots paid into the chest's own balance and into Cash, the seventh gave wolf 6.
  EXPECT_EQ(store.GetInt("UserCash"), 100 + 200 + 300 + 500 + 750 + 1000);
  EXPECT_EQ(store.GetInt("Cash"), 100 + 200 + 300 + 500 + 750 + 1000);
  EXPECT_EQ(store.GetInt("Bus6Status"), 1);

  // After a reset slot 1 needs the full timer.
  clock.AdvanceSeconds(kDay - 1.0);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Slot(1), 0);
  RunOut();
  EXPECT_EQ(Slot(1), 2);
}

TEST_F(DailyChestTest, CollectedSlotShowsAsCollectedAfterAReload) {
  Start();
  Collect(1);
  engine.ReloadScene();
  engine.Step(1.0f / 60);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(chest->collected[0]->ActiveSelf());
  EXPECT_FALSE(CollectControl(1)->ActiveSelf());
  EXPECT_FALSE(chest->lockRewrd[0]->ActiveSelf());
  EXPECT_FALSE(dialog->ActiveSelf()) << "nothing ready, so the dialog stays closed";
}

TEST_F(DailyChestTest, WolfGiftGivesTheFirstWolfNotOwned) {
  Start();
  chest->adCar();
  EXPECT_EQ(store.GetInt("Bus6Status"), 1);
  EXPECT_EQ(store.GetInt("Bus7Status", 0), 0);
  EXPECT_TRUE(chest->Collected->ActiveSelf());
  EXPECT_FALSE(chest->unlockedAllCars->ActiveSelf());
  EXPECT_EQ(chest->CollectedText->GetText(), "New wolf: " + std::string(WolfCoatOf(6).name) + "!\nChoose it in the Wolf Shop.")
      << "the notice names the wolf the gift gave";
  chest->AddCash(100);
  EXPECT_EQ(chest->CollectedText->GetText(), "Reward collected!") << "a cash slot's notice says so again";

  for (int wolf = 2; wolf <= kWolfCoatCount; ++wolf) store.SetInt("Bus" + std::to_string(wolf) + "Status", 1);
  const auto before = store.Entries();
  chest->adCar();
  EXPECT_EQ(store.Entries(), before);
  EXPECT_FALSE(chest->Collected->ActiveSelf());
  EXPECT_TRUE(chest->unlockedAllCars->ActiveSelf());
}

TEST_F(DailyChestTest, AddCashPaysTheChestBalanceAndSpendableCash) {
  store.SetInt("Cash", 40);
  Start();
  chest->AddCash(500);
  EXPECT_EQ(store.GetInt("UserCash"), 500);
  EXPECT_EQ(store.GetInt("Cash", 0), 540);
  EXPECT_EQ(chest->UserCash->GetText(), "500");
  EXPECT_TRUE(chest->Collected->ActiveSelf());
}

TEST_F(DailyChestTest, ClockSetBackGivesNothingAndTheTimerRunsFromTheCorrectedClock) {
  store.SetString("LastChestOpen", std::to_string(clock.NowTicks()));
  store.SetInt("collect", 1);
  store.SetInt("click1rewrd", 1);
  clock.AdvanceSeconds(-2 * kDay);
  Start();
  EXPECT_EQ(store.GetInt("collect"), 1);
  EXPECT_EQ(Slot(2), 0);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_EQ(store.GetString("LastChestOpen"), std::to_string(clock.NowTicks()));
  clock.AdvanceSeconds(10.0);
  engine.Step(1.0f / 60);
  EXPECT_EQ(chest->chestTimer->GetText(), "23:59:50");
  // A full timer from the correction, no sooner.
  clock.AdvanceSeconds(kDay - 20.0);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Slot(2), 0);
  clock.AdvanceSeconds(11.0);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Slot(2), 2);
}

// A start far ahead of the clock would lock the chest until that day: it restarts from the clock,
// logged as such. Within a day ahead it is a clock set back a little: the timer restarts from
// the corrected clock all the same, logged as a clock set back.
TEST_F(DailyChestTest, AStoredStartAheadOfTheClockRestartsTheTimerFromTheClock) {
  const struct {
    double ahead;
    bool farAhead;
  } cases[] = {{3 * kDay, true}, {100 * 365 * kDay, true}, {0.5 * kDay, false}};
  for (const auto& c : cases) {
    const std::uint64_t now = clock.NowTicks();
    const std::uint64_t stored = now + static_cast<std::uint64_t>(c.ahead * 1e7);
    store.SetString("LastChestOpen", std::to_string(stored));
    store.SetInt("collect", 1);
    LogCapture log;
    engine.StartScene(0);
    engine.Step(1.0f / 60);
    EXPECT_EQ(store.GetString("LastChestOpen"), std::to_string(now)) << c.ahead;
    EXPECT_EQ(log.Contains("more than a day ahead"), c.farAhead) << c.ahead;
    EXPECT_EQ(log.Contains("the clock is earlier than the timer's start"), !c.farAhead) << c.ahead;
    EXPECT_EQ(chest->chestTimer->GetText(), "24:00:00") << c.ahead;
    // A day later the next slot is ready.
    RunOut();
    EXPECT_EQ(store.GetInt("collect"), 2) << c.ahead;
  }
}

// With every slot ready the timer stays run out: "collect7" is logged once, not every frame.
TEST_F(DailyChestTest, TheCountIsLoggedOncePerChange) {
  Start();
  LogCapture log;
  for (int k = 2; k <= 7; ++k) RunOut();
  for (int n = 0; n < 120; ++n) engine.Step(1.0f / 60);
  const auto lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "collect7"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "collect6"), 1);
}

TEST_F(DailyChestTest, BrokenStoredValuesAreLoggedAndKeptInRange) {
  store.SetString("LastChestOpen", "soon");
  store.SetInt("collect", -4);
  Start();
  // Read as the start of year 1: the first slot is due.
  EXPECT_EQ(Slot(1), 2);
  EXPECT_EQ(store.GetInt("collect"), 1);

  auto* stranger = engine.CreateObject("Collect");
  chest->lastCollectClick(stranger);
  EXPECT_EQ(store.GetInt("CollectClick", 0), 0);
}

TEST_F(DailyChestTest, TheChestBalanceStopsAtTheTopOfTheRange) {
  store.SetInt("UserCash", std::numeric_limits<int>::max() - 10);
  Start();
  chest->AddCash(100);
  EXPECT_EQ(store.GetInt("UserCash"), std::numeric_limits<int>::max());
  EXPECT_EQ(chest->UserCash->GetText(), std::to_string(std::numeric_limits<int>::max()));
}

}  // namespace
}  // namespace fh
