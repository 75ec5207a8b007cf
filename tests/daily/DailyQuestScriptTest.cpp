// Daily quests over the real panel: fresh-store labels, distance points, completions, claims paid
// once and kept across scenes and restarts, and the calendar day's advance.
#include "daily/DailyQuestScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hunt/GameplayHandlerScript.h"
#include "hunt/SimpleJoystick.h"
#include "menus/MainMenuScript.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "scenes/DailyQuestPanel.h"
#include "scenes/SceneKit.h"

namespace fh {
namespace {

constexpr float kDt = 0.125f;  // exact in binary, so 12.5 s of points add up exactly

// A menu scene and a hunt scene, each with the quest panel and a switched-off owner of the
// balance labels the claim refreshes.
struct QuestWorld {
  ProgressStore& store;
  ManualLocalClock clock{*LocalTicks(2024, 5, 1, 12)};
  Engine engine{store, 7};
  DailyQuestScript* quests = nullptr;
  Text* menuCash = nullptr;
  Text* menuDiamonds = nullptr;
  Text* huntCash = nullptr;

  explicit QuestWorld(ProgressStore& s) : store(s) {
    engine.Services().Set<LocalClock>(&clock);
    engine.AddScene("MainMenu", [this](Engine& e) {
      GameObject* canvas = kit::MakeCanvas(e, "Canvas");
      auto* menu = kit::Ui(e, canvas, "Menu", RectTransform::Stretch())->AddComponent<MainMenuScript>();
      menu->SetEnabled(false);
      menu->CashText = menuCash = kit::Label(e, canvas, "Cash", {}, "");
      menu->Diamondtext = menuDiamonds = kit::Label(e, canvas, "Diamonds", {}, "");
      quests = BuildDailyQuestPanel(e, kit::Ui(e, canvas, "DailyQuestsRoot", RectTransform::Stretch()));
    });
    engine.AddScene("Gameplay", [this](Engine& e) {
      GameObject* canvas = kit::MakeCanvas(e, "Canvas");
      auto* hunt = kit::Ui(e, canvas, "Hunt", RectTransform::Stretch())->AddComponent<GameplayHandlerScript>();
      hunt->SetEnabled(false);
      hunt->CashText = huntCash = kit::Label(e, canvas, "Cash", {}, "");
      quests = BuildDailyQuestPanel(e, canvas);
    });
    SimpleJoystick::IsDis = false;
    SimpleJoystick::DoubleDis = false;
  }
  ~QuestWorld() {
    SimpleJoystick::IsDis = false;
    SimpleJoystick::DoubleDis = false;
  }

  void Start(int scene) {
    engine.StartScene(scene);
    engine.Step(kDt);
  }
  // The stick dragged for `seconds`, then the finger lifted.
  void Drag(float seconds) {
    SimpleJoystick::IsDis = true;
    for (float t = 0; t < seconds; t += kDt) engine.Step(kDt);
    SimpleJoystick::IsDis = false;
  }
  void Open() { Click("DailyQuestsButton"); }
  void Click(const std::string& path) {
    GameObject* o = FindUnder(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->Click();
  }
  GameObject* FindUnder(const std::string& path) const {
    for (const char* root : {"Canvas/DailyQuestsRoot/DailyQuests/", "Canvas/DailyQuests/"})
      if (GameObject* o = engine.FindByPath(root + path)) return o;
    return nullptr;
  }
  GameObject* Row(int day, int task) const {
    return FindUnder("Day" + std::to_string(day) + "/Task" + std::to_string(task));
  }
  bool CollectShown(int task, int day = 1) const { return Row(day, task)->Child(4)->ActiveSelf(); }
  std::string Label(int task) const {
    Text* labels[] = {quests->TargertText1, quests->TargertText2, quests->TargertText3, quests->TargertText4,
                      quests->TargertText5};
    return labels[task - 1] ? labels[task - 1]->GetText() : "<none>";
  }
};

struct DailyQuests : ::testing::Test {
  ProgressStore store;
  std::unique_ptr<QuestWorld> world;
  void SetUp() override {
    SeedFreshStore(store);
    world = std::make_unique<QuestWorld>(store);
  }
  // The application restarted on the same save.
  void Restart() { world = std::make_unique<QuestWorld>(store); }
  QuestWorld& w() { return *world; }
};

TEST_F(DailyQuests, FreshStoreShowsDayOneAtZero) {
  w().Start(0);
  // Set up at the scene's start with the panel closed, so labels exist before any drag.
  EXPECT_EQ(w().Label(1), "0 / 10");
  EXPECT_FALSE(w().FindUnder("Day1")->ActiveSelf());

  w().Open();
  EXPECT_TRUE(w().FindUnder("Day1")->ActiveSelf());
  for (int d = 2; d <= 4; ++d) EXPECT_FALSE(w().FindUnder("Day" + std::to_string(d))->ActiveSelf());
  const char* expected[] = {"0 / 10", "0 / 3000", "0 / 10", "0 / 30", "0 / 5000"};
  for (int task = 1; task <= 5; ++task) {
    EXPECT_EQ(w().Label(task), expected[task - 1]) << task;
    EXPECT_TRUE(w().Row(1, task)->Child(1)->ActiveSelf()) << "pending mark " << task;
    EXPECT_FALSE(w().Row(1, task)->Child(3)->ActiveSelf()) << "done mark " << task;
    EXPECT_FALSE(w().CollectShown(task)) << task;
  }
  ASSERT_NE(store.Find("CompleteQuestNo"), nullptr);
  ASSERT_NE(store.Find("TotalCompleteQuest"), nullptr);
  EXPECT_EQ(store.GetInt("CompleteQuestNo", -1), 0);
  EXPECT_EQ(store.GetFloat("TotalCompleteQuest", -1.0f), 0.0f);
}

TEST_F(DailyQuests, DraggingEarnsDistancePointsInTheHunt) {
  w().Start(1);
  w().Drag(12.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("Distance2"), 62.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("Distance5"), 62.5f);
  EXPECT_EQ(w().Label(2), "62 / 3000");
  EXPECT_EQ(w().Label(5), "62 / 5000");

  // No finger on the stick: nothing earned, and a kill shows only with the next drag.
  store.SetInt("RabbitsKilled", 3);
  for (int i = 0; i < 10; ++i) w().engine.Step(kDt);
  EXPECT_FLOAT_EQ(store.GetFloat("Distance2"), 62.5f);
  EXPECT_EQ(w().Label(1), "0 / 10");
  w().Drag(kDt);
  EXPECT_EQ(w().Label(1), "3 / 10");

  SimpleJoystick::DoubleDis = true;
  w().Drag(1.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("Distance5"), 62.5f + 0.625f + 10.0f);
}

TEST_F(DailyQuests, CompletedDistanceTaskStopsCounting) {
  store.SetFloat("Distance2", 2999.5f);
  w().Start(1);
  w().Drag(1.0f);
  EXPECT_EQ(store.GetInt("Task2Completed"), 1);
  EXPECT_EQ(store.GetInt("CompleteQuestNo"), 2);
  const float stopped = store.GetFloat("Distance2");
  EXPECT_LT(stopped, 3001.0f);  // stopped on the frame after it completed
  w().Drag(2.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("Distance2"), stopped);
  EXPECT_FLOAT_EQ(store.GetFloat("Distance5"), 15.0f);
  EXPECT_TRUE(w().CollectShown(2));
}

TEST_F(DailyQuests, KillCountsCompleteAtTheirTargetsInTaskOrder) {
  store.SetInt("RabbitsKilled", 9);  // one short of task 1
  store.SetInt("FoxKilled", 10);     // task 3, exactly its target
  store.SetInt("AnimalsKilled", 30);  // task 4, exactly its target
  w().Start(0);
  w().Drag(kDt);
  EXPECT_EQ(store.GetFloat("TotalCompleteQuest"), 2.0f);
  EXPECT_EQ(store.GetInt("CompleteQuestNo"), 4);
  EXPECT_EQ(store.GetInt("Task1Completed"), 0);
  EXPECT_EQ(store.GetInt("Task3Completed"), 1);
  EXPECT_EQ(store.GetInt("Task4Completed"), 1);
  EXPECT_FALSE(w().CollectShown(1));
  EXPECT_TRUE(w().CollectShown(3));
  EXPECT_TRUE(w().CollectShown(4));
  EXPECT_EQ(w().Label(3), "10 / 10");

  // A completed task is never tested again.
  store.SetInt("FoxKilled", 25);
  w().Drag(kDt);
  EXPECT_EQ(store.GetFloat("TotalCompleteQuest"), 2.0f);
}

TEST_F(DailyQuests, RewardIsPaidOnceAndItsControlKeptUntilClaimed) {
  store.SetFloat("Distance2", 3000.0f);
  store.SetInt("AnimalsKilled", 30);
  store.SetInt("Cash", 5);
  w().Start(1);
  w().Drag(kDt);
  ASSERT_TRUE(w().CollectShown(2));
  ASSERT_TRUE(w().CollectShown(4));

  w().Click("Day1/Task2/Collect");  // hidden panel: its controls cannot be pressed
  EXPECT_EQ(store.GetInt("Cash"), 5);
  w().Open();
  w().Click("Day1/Task2/Collect");
  EXPECT_EQ(store.GetInt("Cash"), 125);
  EXPECT_EQ(store.GetInt("Diamond"), 20);
  EXPECT_EQ(w().huntCash->GetText(), "125");
  EXPECT_FALSE(w().CollectShown(2));
  EXPECT_TRUE(w().Row(1, 2)->Child(3)->ActiveSelf()) << "done mark of the claimed task";

  // A second claim, however it arrives, pays nothing; nor does a task that is not completed.
  w().quests->GetReward(2);
  w().quests->GetReward(1);
  w().quests->GetReward(0);  // no task: balances and labels are rewritten all the same
  EXPECT_EQ(store.GetInt("Cash"), 125);
  EXPECT_EQ(store.GetInt("Diamond"), 20);

  // Task 4's control survives a scene change and a restart; the claim then pays the day's amounts.
  w().engine.LoadScene(0);
  w().engine.Step(kDt);
  w().Open();
  EXPECT_TRUE(w().CollectShown(4));
  EXPECT_FALSE(w().CollectShown(2));
  Restart();
  w().Start(0);
  w().Open();
  ASSERT_TRUE(w().CollectShown(4));
  EXPECT_EQ(w().quests->RewardCoinsTask4, 120) << "a day in progress loads its rewards";
  w().Click("Day1/Task4/Collect");
  EXPECT_EQ(store.GetInt("Cash"), 245);
  EXPECT_EQ(store.GetInt("Diamond"), 40);
  EXPECT_EQ(w().menuCash->GetText(), "245");
  EXPECT_EQ(w().menuDiamonds->GetText(), "40");

  // Once both are claimed, no later start offers a control for them again.
  Restart();
  w().Start(1);
  w().Drag(kDt);
  w().Open();
  EXPECT_FALSE(w().CollectShown(2));
  EXPECT_FALSE(w().CollectShown(4));
}

TEST_F(DailyQuests, AllFiveDoneShowsEveryDoneMark) {
  store.SetFloat("TotalCompleteQuest", 5.0f);
  for (int task = 1; task <= 5; ++task) {
    store.SetInt("Task" + std::to_string(task) + "Completed", 1);
    store.SetInt("Task" + std::to_string(task) + "Claimed", 1);
  }
  store.SetInt("RabbitsKilled", 50);
  w().Start(0);
  w().Open();
  for (int task = 1; task <= 5; ++task) {
    EXPECT_TRUE(w().Row(1, task)->Child(3)->ActiveSelf()) << task;
    EXPECT_FALSE(w().Row(1, task)->Child(1)->ActiveSelf()) << task;
    EXPECT_FALSE(w().CollectShown(task)) << task;
  }
  EXPECT_EQ(store.GetFloat("TotalCompleteQuest"), 5.0f);
}

TEST_F(DailyQuests, NextLocalDateStartsTheNextDayFromZero) {
  store.SetInt("FoxKilled", 7);
  store.SetInt("AnimalsKilled", 30);
  w().Start(0);
  w().Drag(2.0f);  // 10 points; task 4 completes on day 1
  ASSERT_EQ(store.GetInt("Task4Completed"), 1);

  // Later the same date: still day 1.
  w().clock.AdvanceSeconds(11 * 3600.0);
  w().Open();
  EXPECT_EQ(store.GetInt("DayNo", 1), 1);

  // Just past midnight: day 2, fresh tasks, progress counted from the change.
  w().clock.AdvanceSeconds(3600.0);
  w().Open();
  EXPECT_EQ(store.GetInt("DayNo", 1), 2);
  EXPECT_TRUE(w().FindUnder("Day2")->ActiveSelf());
  EXPECT_FALSE(w().FindUnder("Day1")->ActiveSelf());
  EXPECT_EQ(store.GetFloat("TotalCompleteQuest"), 0.0f);
  EXPECT_EQ(store.GetInt("CompleteQuestNo"), 0);
  for (int task = 1; task <= 5; ++task) EXPECT_EQ(store.GetInt("Task" + std::to_string(task) + "Completed"), 0);
  const char* expected[] = {"0 / 10", "0 / 2500", "0 / 10", "0 / 30", "0 / 5000"};
  for (int task = 1; task <= 5; ++task) EXPECT_EQ(w().Label(task), expected[task - 1]) << task;
  // The all-time counters are kept.
  EXPECT_EQ(store.GetInt("FoxKilled"), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("Distance2"), 10.0f);

  store.SetInt("FoxKilled", 10);
  w().Drag(1.0f);
  EXPECT_EQ(w().Label(1), "3 / 10");
  EXPECT_EQ(w().Label(2), "5 / 2500");

  // A clock set back changes nothing; days 3 and 4 follow, then day 1 again.
  w().clock.AdvanceSeconds(-3 * 86400.0);
  w().Open();
  EXPECT_EQ(store.GetInt("DayNo", 1), 2);
  for (int expectedDay : {3, 4, 1}) {
    w().clock.AdvanceSeconds(5 * 86400.0);
    w().Open();
    EXPECT_EQ(store.GetInt("DayNo", 1), expectedDay);
  }
}

TEST_F(DailyQuests, ClaimsOfTheLastDayDoNotCarryOver) {
  store.SetInt("AnimalsKilled", 30);
  w().Start(0);
  w().Drag(kDt);
  w().Open();
  w().Click("Day1/Task4/Collect");
  ASSERT_EQ(store.GetInt("Cash"), 120);

  w().clock.AdvanceSeconds(86400.0);
  w().Open();
  store.SetInt("AnimalsKilled", 60);
  w().Drag(kDt);
  ASSERT_TRUE(w().CollectShown(4, 2));
  w().Click("Day2/Task4/Collect");
  EXPECT_EQ(store.GetInt("Cash"), 320);
  EXPECT_EQ(store.GetInt("Diamond"), 60);
}

// A date stored far ahead would hold the quest day until then: the day stays, counts from today,
// and the next date moves it on. A date one day ahead is a clock set back a little, and kept.
TEST_F(DailyQuests, AStoredDateMoreThanADayAheadRestartsFromToday) {
  const int today = static_cast<int>(LocalDayNumber(w().clock.NowTicks()));
  for (const int ahead : {2, 40000}) {
    store.SetInt("QuestDayDate", today + ahead);
    store.SetInt("DayNo", 2);
    LogCapture log;
    Restart();
    w().Start(0);
    w().Open();
    EXPECT_EQ(store.GetInt("QuestDayDate"), today) << ahead;
    EXPECT_EQ(store.GetInt("DayNo"), 2) << ahead;
    EXPECT_TRUE(log.Contains("more than a day ahead")) << ahead;
    w().clock.AdvanceSeconds(86400.0);
    w().Open();
    EXPECT_EQ(store.GetInt("DayNo"), 3) << ahead;
  }
  store.SetInt("QuestDayDate", today + 1);
  Restart();
  w().Start(0);
  w().Open();
  EXPECT_EQ(store.GetInt("QuestDayDate"), today + 1);
}

TEST_F(DailyQuests, StoredDayWithoutAPanelFallsBackToDayOne) {
  store.SetInt("DayNo", 9);
  w().Start(0);
  w().Open();
  EXPECT_EQ(store.GetInt("DayNo", 1), 1);
  EXPECT_TRUE(w().FindUnder("Day1")->ActiveSelf());
  EXPECT_EQ(w().Label(1), "0 / 10");
}

}  // namespace
}  // namespace fh
