// Sections: day table and keys; Lifecycle; Set-up (day advance, the two branches); Progress;
// Claims; Helpers.
#include "daily/DailyQuestScript.h"

#include <cassert>
#include <cmath>
#include <iterator>
#include <string>

#include "hunt/GameplayHandlerScript.h"
#include "hunt/SimpleJoystick.h"
#include "menus/MainMenuScript.h"
#include "platform/SceneRefs.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/TextFormat.h"
#include "progress/SaturatingAdd.h"
#include "progress/SceneIndices.h"
#include "kinds/StoreKeys.h"

namespace fh {

namespace {

// The member tables below, the day rows' reward arrays and shown_[5] in the header all have this
// length, and Progress and Target switch over 1 to 5. A change here has to reach all of them.
constexpr int kTasks = 5;

// Row children (see the header).
constexpr int kPendingMark = 1;
constexpr int kProgressLabel = 2;
constexpr int kDoneMark = 3;
constexpr int kCollectControl = 4;

// Distance points per second of dragging the stick, and while DoubleDis is set.
constexpr float kDistanceRate = 5.0f;
constexpr float kDoubleDistanceRate = 10.0f;

// A counter a task counts, and the key holding its value when the current day began.
template <class T>
struct Counter {
  keys::Key<T> key;
  keys::Key<T> startKey;
};
constexpr Counter<int> kAnimals{keys::kAnimalsKilled, keys::kDayStartAnimalsKilled};
constexpr Counter<int> kRabbits{keys::kRabbitsKilled, keys::kDayStartRabbitsKilled};
constexpr Counter<int> kFoxes{keys::kFoxKilled, keys::kDayStartFoxKilled};
constexpr Counter<int> kIbexes{keys::kIbexKilled, keys::kDayStartIbexKilled};
constexpr Counter<int> kDeer{keys::kDeerKilled, keys::kDayStartDeerKilled};
constexpr Counter<int> kPigs{keys::kPigKilled, keys::kDayStartPigKilled};
// The day change records a start value for each counter in this list, whether or not the new day
// uses it. A counter named in the day table but left out here would keep an old start value, and
// its progress would include earlier days.
constexpr Counter<int> kKillCounters[] = {kAnimals, kRabbits, kFoxes, kIbexes, kDeer, kPigs};
constexpr Counter<float> kDistance2{keys::kDistance2, keys::kDayStartDistance2};
constexpr Counter<float> kDistance5{keys::kDistance5, keys::kDayStartDistance5};

// These tables let a loop over task numbers reach the separately named fields:
// this->*kCompleted[task - 1] is Task1Completed for task 1. The order of the entries is the task
// order.
constexpr int DailyQuestScript::*kCompleted[kTasks] = {
    &DailyQuestScript::Task1Completed, &DailyQuestScript::Task2Completed, &DailyQuestScript::Task3Completed,
    &DailyQuestScript::Task4Completed, &DailyQuestScript::Task5Completed};
constexpr int DailyQuestScript::*kRewardCoins[kTasks] = {
    &DailyQuestScript::RewardCoinsTask1, &DailyQuestScript::RewardCoinsTask2, &DailyQuestScript::RewardCoinsTask3,
    &DailyQuestScript::RewardCoinsTask4, &DailyQuestScript::RewardCoinsTask5};
constexpr int DailyQuestScript::*kRewardDiamonds[kTasks] = {
    &DailyQuestScript::RewardDiamondTask1, &DailyQuestScript::RewardDiamondTask2,
    &DailyQuestScript::RewardDiamondTask3, &DailyQuestScript::RewardDiamondTask4,
    &DailyQuestScript::RewardDiamondTask5};
constexpr Text* DailyQuestScript::*kLabels[kTasks] = {
    &DailyQuestScript::TargertText1, &DailyQuestScript::TargertText2, &DailyQuestScript::TargertText3,
    &DailyQuestScript::TargertText4, &DailyQuestScript::TargertText5};

// Exact comparison works because the total grows by 1.0f at a time and small whole numbers are
// exact in a float. A stored 2.5 matches no count and is refused.
bool IsWholeCount(float total, int low, int high) {
  for (int n = low; n <= high; ++n)
    if (total == static_cast<float>(n)) return true;
  return false;
}

}  // namespace

// Tasks 2 and 5 count "Distance2" and "Distance5", task 4 "AnimalsKilled", on every day.
struct DailyQuestScript::DayRow {
  // Tasks 1 and 3 point at their counter because it differs from day to day; the pointers refer to
  // the constants above, which live as long as the program.
  const Counter<int>* task1;
  int task1Target;
  float task2Target;
  const Counter<int>* task3;
  int task3Target;
  int task4Target;
  float task5Target;
  // Both reward arrays are indexed by task - 1.
  int cash[kTasks];
  int diamonds[kTasks];
};

const DailyQuestScript::DayRow* DailyQuestScript::DayTable(int day) {
  static const DayRow kDays[] = {
      {&kRabbits, 10, 3000.0f, &kFoxes, 10, 30, 5000.0f, {100, 120, 100, 120, 120}, {10, 20, 10, 20, 20}},
      {&kFoxes, 10, 2500.0f, &kIbexes, 10, 30, 5000.0f, {150, 200, 150, 200, 300}, {30, 50, 30, 40, 60}},
      {&kFoxes, 12, 2500.0f, &kDeer, 15, 40, 6000.0f, {150, 200, 150, 200, 300}, {30, 50, 30, 50, 60}},
      {&kRabbits, 15, 2000.0f, &kPigs, 10, 50, 5000.0f, {100, 120, 100, 200, 300}, {10, 20, 10, 40, 50}},
  };
  constexpr int kDayCount = static_cast<int>(std::size(kDays));
  // Days count from 1, so day 4 is kDays[3]. Day 0 or 5 gives nullptr, which callers have to test;
  // a valid pointer stays good because the table is static.
  return day >= 1 && day <= kDayCount ? &kDays[day - 1] : nullptr;
}

// Leaves `cash` and `diamonds` untouched when it returns false. Day 2, task 5 gives 300 Cash and
// 60 Diamonds.
bool DailyQuestScript::TaskReward(int day, int task, int& cash, int& diamonds) {
  const DayRow* row = DayTable(day);
  if (!row || task < 1 || task > kTasks) return false;
  cash = row->cash[task - 1];
  diamonds = row->diamonds[task - 1];
  return true;
}

void DailyQuestScript::Describe(ClassInfo<DailyQuestScript>& c) {
  FH_HANDLERS(c, DailyQuestScript, HideAllDays, SetQuestTaskDayWaise, UpdateTaskWithKills, CollectBtnTrue,
      GetReward, CloseQuestPanel, CloseDayChangeNotice);
  FH_FIELDS(c, DailyQuestScript, TotalDays, DayNo, CompleteQuestNo, TotalCompleteQuest, CurrentDay, Cash,
      Diamond, TargertText1, TargertText2, TargertText3, TargertText4, TargertText5, Task1Completed,
      Task2Completed, Task3Completed, Task4Completed, Task5Completed, Task1Target, Task3Target, Task4Target,
      CurrentTask1, CurrentTask3, CurrentTask4, CurrentTask2, CurrentTask5, Task2Target, Task5Target,
      RewardCoinsTask1, RewardCoinsTask2, RewardCoinsTask3, RewardCoinsTask4, RewardCoinsTask5,
      RewardDiamondTask1, RewardDiamondTask2, RewardDiamondTask3, RewardDiamondTask4, RewardDiamondTask5,
      SetUpAtStart, DayChangeNotice, DayChangeText, NoticeWaitsWhileShown);
}

// ---- Lifecycle ------------------------------------------------------------------------------

void DailyQuestScript::FirstRun() {
  if (!SetUpAtStart) return;
  // In spite of its name this call ends with the current day's panel shown, which is why the
  // panels are hidden again right after it.
  HideAllDays();
  // The day panels only: a notice of rewards paid at a day change stays for the player.
  refs::HideAll(TotalDays);
}

void DailyQuestScript::Tick() {
  // Stands before the drag test below, so an owed notice appears even when the stick is not being
  // used. Clearing the flag makes it appear once.
  if (noticeOwed_ && !refs::AnyShown(NoticeWaitsWhileShown)) {
    noticeOwed_ = false;
    refs::SetActive(DayChangeNotice, true);
  }
  if (!SimpleJoystick::IsDis) return;
  // At 5 points a second, day 1's 3000 points take 600 seconds of dragging; at the double rate
  // they take 300.
  const float rate = SimpleJoystick::DoubleDis ? kDoubleDistanceRate : kDistanceRate;
  // The store is the truth (another scene's panel may have moved it); a completed task stops.
  ProgressStore& store = Store();
  // Has to run before the distances are advanced: the completed flags it loads decide which of the
  // two counters still moves.
  ReadDayState();
  CurrentTask2 = store.Get(keys::kDistance2);
  CurrentTask5 = store.Get(keys::kDistance5);
  // The two distances are kept apart because each stops with its own task. On day 1 Distance2
  // halts once 3000 points are reached while Distance5 runs on to 5000.
  if (Task2Completed == 0) CurrentTask2 += DeltaTime() * rate;
  if (Task5Completed == 0) CurrentTask5 += DeltaTime() * rate;
  // Both values are stored before the completion test, which is told not to read them again;
  // fields and store therefore agree.
  store.Set(keys::kDistance2, CurrentTask2);
  store.Set(keys::kDistance5, CurrentTask5);
  // UpdateTaskWithKills without reading back what was just read and written; refreshes all five
  // labels, 2 and 5 included.
  CompleteReachedTasks(/*distancesCurrent=*/true);
}

// ---- Set-up ---------------------------------------------------------------------------------

void DailyQuestScript::HideAllDays() {
  assert(!TotalDays.empty() && "DailyQuestScript needs one panel per quest day in TotalDays");
  // The date check comes first because it may change the stored DayNo that is read next.
  const bool paidAtChange = AdvanceDayIfDateChanged();
  refs::HideAll(TotalDays);

  DayNo = Store().Get(keys::kDayNo);
  const int panels = static_cast<int>(TotalDays.size());
  // A day is usable only with a panel and a table row. A stored 7 with four panels falls back to
  // day 1, and the store is corrected too, since UpdateTaskWithKills reads the day from there.
  if (DayNo < 1 || DayNo > panels || !TotalDays[static_cast<std::size_t>(DayNo - 1)] || !DayTable(DayNo)) {
    Log("Daily quests: stored DayNo " + std::to_string(DayNo) + " has no day panel; the quest day is set to 1");
    DayNo = 1;
    Store().Set(keys::kDayNo, DayNo);
  }
  CurrentDay = TotalDays[static_cast<std::size_t>(DayNo - 1)];
  // Day 1's own panel may be an empty slot, so the pointer is tested again after the fallback.
  if (!CurrentDay) return;
  CurrentDay->SetActive(true);
  // Each day has its own panel, so the labels are looked up again for the day just chosen, before
  // the set-up below writes to them. A missing one becomes nullptr and RefreshLabels skips it.
  for (int task = 1; task <= kTasks; ++task) {
    GameObject* label = RowChild(task, kProgressLabel);
    this->*kLabels[task - 1] = label ? label->GetComponent<Text>() : nullptr;
  }
  SetQuestTaskDayWaise(DayNo);
  if (paidAtChange) {
    // The payment went straight to the store, so the fields are reloaded before the balance labels
    // are drawn from them.
    Cash = Store().Get(keys::kCash);
    Diamond = Store().Get(keys::kDiamond);
    RefreshBalanceLabels();
    // Either the notice shows now or it is owed and Tick shows it later; the two are never both
    // true.
    noticeOwed_ = refs::AnyShown(NoticeWaitsWhileShown);
    refs::SetActive(DayChangeNotice, !noticeOwed_);
  }
}

bool DailyQuestScript::AdvanceDayIfDateChanged() {
  ProgressStore& store = Store();
  const int today = static_cast<int>(LocalDayNumber(LocalNow(GetEngine().Services())));
  // A negative value means that no start date has been recorded yet.
  const int began = store.Get(keys::kQuestDayDate);
  if (began < 0) {
    // The first set-up: the stored day begins today.
    store.Set(keys::kQuestDayDate, today);
    return false;
  }
  // A date more than a day ahead (a clock that was far ahead, an edited save) would hold the day
  // until then: taken as a clock set back, the day stays and counts from today.
  if (began - today > 1) {
    Log("Daily quests: QuestDayDate " + std::to_string(began) + " is more than a day ahead of today (" +
        std::to_string(today) + "); the quest day restarts from today");
    store.Set(keys::kQuestDayDate, today);
    return false;
  }
  // The same date, or a clock set back: the day stays.
  if (today <= began) return false;

  const int day = store.Get(keys::kDayNo);
  // Rewards earned on the day that ends and not yet claimed are paid now, as that day's table
  // has them; the new day's tasks start fresh.
  int paidCash = 0;
  int paidDiamonds = 0;
  // A stored day outside the table has no known amounts, so nothing is paid for it, but the change
  // below still goes ahead.
  if (const DayRow* ended = DayTable(day)) {
    for (int task = 1; task <= kTasks; ++task) {
      // Adds up only tasks that are completed and not claimed. On day 1 with tasks 1 and 4
      // waiting, the sums are 100 + 120 = 220 Cash and 10 + 20 = 30 Diamonds.
      if (store.Get(keys::TaskCompleted(task)) != 1 || store.Get(keys::TaskClaimed(task)) == 1) continue;
      paidCash += ended->cash[task - 1];
      paidDiamonds += ended->diamonds[task - 1];
    }
  }
  const bool paid = paidCash != 0 || paidDiamonds != 0;
  // Payment has to come before the flags are cleared further down, because they are the only
  // record of what is owed. SaturatingAdd keeps a very large balance from overflowing.
  if (paid) {
    store.Set(keys::kCash, SaturatingAdd(store.Get(keys::kCash), paidCash, keys::kCash));
    store.Set(keys::kDiamond, SaturatingAdd(store.Get(keys::kDiamond), paidDiamonds, keys::kDiamond));
    refs::SetLabel(DayChangeText, "A new day! Yesterday's rewards you had not\ncollected are paid: +" + FormatInt(paidCash) +
                                      " Cash, +" + FormatInt(paidDiamonds) + " Diamonds");
    Log("Daily quests: unclaimed rewards of day " + std::to_string(day) + " paid at the day change: " +
        FormatInt(paidCash) + " Cash, " + FormatInt(paidDiamonds) + " Diamonds");
  }
  // Moves on by one day however many dates have passed, so a week away leads from day 2 to day 3.
  // Day 4 and values out of range lead to day 1.
  const int next = (day >= 1 && day < 4) ? day + 1 : 1;
  store.Set(keys::kDayNo, next);
  // Without today's date stored, the next set-up on the same date would move the day on again.
  store.Set(keys::kQuestDayDate, today);
  // A total of zero is what makes SetQuestTaskDayWaise treat the day as fresh.
  store.Set(keys::kTotalCompleteQuest, 0.0f);
  store.Set(keys::kCompleteQuestNo, 0);
  for (int task = 1; task <= kTasks; ++task) {
    store.Set(keys::TaskCompleted(task), 0);
    store.Set(keys::TaskClaimed(task), 0);
  }
  // The current values become the new zero points. With 57 rabbits at the change, a target of 10
  // is reached at 67.
  for (const Counter<int>& c : kKillCounters) store.Set(c.startKey, store.Get(c.key));
  for (const Counter<float>* c : {&kDistance2, &kDistance5}) store.Set(c->startKey, store.Get(c->key));
  Log("Daily quests: day " + std::to_string(next) + " begins");
  return paid;
}

// Draws the panel from the store, both when it opens and after a claim. `day` should equal the
// stored DayNo: rewards here come from `day`, while the UpdateTaskWithKills call at the end of
// either branch looks up the stored one.
void DailyQuestScript::SetQuestTaskDayWaise(int day) {
  ProgressStore& store = Store();
  const DayRow* row = DayTable(day);
  // Zero also covers a day begun earlier on which no task is completed yet. Reopening the panel
  // then comes through here again, so this branch must not touch the day-start values.
  if (store.Get(keys::kTotalCompleteQuest) == 0.0f) {
    // A fresh day: its targets and rewards; each counter written back as read.
    if (row) {
      LoadProgress(*row);
      store.Set(row->task1->key, CurrentTask1);
      store.Set(keys::kDistance2, CurrentTask2);
      store.Set(row->task3->key, CurrentTask3);
      store.Set(keys::kAnimalsKilled, CurrentTask4);
      store.Set(keys::kDistance5, CurrentTask5);
      LoadTargets(*row);
      LoadRewards(*row);
    }
    RefreshLabels();
    for (int task = 1; task <= kTasks; ++task) {
      SetRowChild(task, kPendingMark, true);
      SetRowChild(task, kDoneMark, false);
    }
    store.Set(keys::kCompleteQuestNo, 0);
    store.Set(keys::kTotalCompleteQuest, 0.0f);
    // Runs after the loop has reset the marks, since it hides the pending mark of a task that is
    // waiting to be collected.
    ShowCollectControlsOfUnclaimed();
    // A target already met on a fresh day completes now, not at the next hunt.
    UpdateTaskWithKills();
    return;
  }

  // A day in progress or all done: its marks, and its rewards for a claim after a restart.
  TotalCompleteQuest = store.Get(keys::kTotalCompleteQuest);
  CompleteQuestNo = store.Get(keys::kCompleteQuestNo);
  for (int task = 1; task <= kTasks; ++task) this->*kCompleted[task - 1] = store.Get(keys::TaskCompleted(task));
  if (row) LoadRewards(*row);
  if (IsWholeCount(TotalCompleteQuest, 1, 4)) {
    for (int task = 1; task <= kTasks; ++task) {
      // Rows of tasks not yet completed are left with the marks they already have.
      if (this->*kCompleted[task - 1] != 1) continue;
      Log("Task" + std::to_string(task));
      SetRowChild(task, kPendingMark, false);
      SetRowChild(task, kDoneMark, true);
    }
  } else if (TotalCompleteQuest == 5.0f) {
    // A total of five means all tasks are completed, so the rows are marked without looking at
    // their flags.
    for (int task = 1; task <= kTasks; ++task) {
      SetRowChild(task, kPendingMark, false);
      SetRowChild(task, kDoneMark, true);
    }
  }
  // The loops above mark a completed task as done whether or not it was claimed. This later step
  // turns the unclaimed ones back into a collect control, so it has to stay after them.
  ShowCollectControlsOfUnclaimed();
  UpdateTaskWithKills();
}

// ---- Progress -------------------------------------------------------------------------------

void DailyQuestScript::UpdateTaskWithKills() {
  // The state is read first because the next step picks its table row by DayNo and skips tasks by
  // their completed flags.
  ReadDayState();
  CompleteReachedTasks(/*distancesCurrent=*/false);
}

void DailyQuestScript::ReadDayState() {
  const ProgressStore& store = Store();
  DayNo = store.Get(keys::kDayNo);
  CompleteQuestNo = store.Get(keys::kCompleteQuestNo);
  TotalCompleteQuest = store.Get(keys::kTotalCompleteQuest);
  for (int task = 1; task <= kTasks; ++task) this->*kCompleted[task - 1] = store.Get(keys::TaskCompleted(task));
}

// Expects ReadDayState to have just run. Stale flags would let a completed task pass the test
// again and be counted twice in the total.
void DailyQuestScript::CompleteReachedTasks(bool distancesCurrent) {
  ProgressStore& store = Store();
  const DayRow* row = DayTable(DayNo);
  // A day without a table row has no targets to test against.
  if (!row) return;
  LoadProgress(*row, distancesCurrent);
  LoadTargets(*row);

  for (int task = 1; task <= kTasks; ++task) {
    // Reaching the target exactly is enough: a start of 57 and a count of 67 give 10 against a
    // target of 10. Several tasks can complete in one call, in task order.
    if (this->*kCompleted[task - 1] != 0 || Progress(task) < Target(task)) continue;
    CompleteQuestNo = task;
    store.Set(keys::kCompleteQuestNo, task);
    TotalCompleteQuest += 1.0f;
    store.Set(keys::kTotalCompleteQuest, TotalCompleteQuest);
    // Only the store's flag is set; the matching field follows at the next ReadDayState. Within
    // this call that does no harm, because the loop visits each task once.
    store.Set(keys::TaskCompleted(task), 1);
    // Finds its task through the stored number and total, so both are written before this call,
    // separately for each completed task.
    CollectBtnTrue();
  }
  RefreshLabels();
}

void DailyQuestScript::CollectBtnTrue() {
  const float total = Store().Get(keys::kTotalCompleteQuest);
  const int task = Store().Get(keys::kCompleteQuestNo);
  // Before the first completion both numbers are 0, and the rows are left alone.
  if (!IsWholeCount(total, 1, 5) || task < 1 || task > kTasks) return;
  SetRowChild(task, kPendingMark, false);
  SetRowChild(task, kDoneMark, false);
  SetRowChild(task, kCollectControl, true);
}

// ---- Claims ---------------------------------------------------------------------------------

void DailyQuestScript::GetReward(int val) {
  // The balance is read afresh from the store, so coins earned or spent elsewhere since the panel
  // opened are not overwritten below.
  ProgressStore& store = Store();
  Cash = store.Get(keys::kCash);
  Diamond = store.Get(keys::kDiamond);
  if (val >= 1 && val <= kTasks) {
    const auto claimKey = keys::TaskClaimed(val);
    if (store.Get(keys::TaskCompleted(val)) != 1) {
      Log("Daily quests: task " + std::to_string(val) + " is not completed; no reward paid");
    } else if (store.Get(claimKey) == 1) {
      Log("Daily quests: the reward of task " + std::to_string(val) + " was already collected; nothing paid");
    } else {
      // The day table's amounts, whichever branch the set-up went through.
      if (const DayRow* row = DayTable(store.Get(keys::kDayNo))) LoadRewards(*row);
      Cash = SaturatingAdd(Cash, this->*kRewardCoins[val - 1], keys::kCash);
      Diamond = SaturatingAdd(Diamond, this->*kRewardDiamonds[val - 1], keys::kDiamond);
      // The claim is recorded in the same call as the payment, so a second press finds 1 and pays
      // nothing.
      store.Set(claimKey, 1);
    }
  } else {
    Log("Daily quests: there is no task " + std::to_string(val) + "; no reward paid");
  }
  RefreshBalanceLabels();
  // Also reached when nothing was paid; the balance is then written back as it was read.
  store.Set(keys::kCash, Cash);
  store.Set(keys::kDiamond, Diamond);
  // Draws the rows again, which replaces the claimed task's collect control with its done mark.
  SetQuestTaskDayWaise(DayNo);
}

void DailyQuestScript::CloseQuestPanel() {
  refs::HideAll(TotalDays);
  refs::SetActive(DayChangeNotice, false);
  // Drops a notice that is still waiting, so it cannot pop up after the panel is closed. The
  // payment itself is already in the store.
  noticeOwed_ = false;
}

// noticeOwed_ needs no reset here, since it is already false whenever this class shows the notice.
void DailyQuestScript::CloseDayChangeNotice() { refs::SetActive(DayChangeNotice, false); }

// Draws from the Cash and Diamond fields, so callers load them first. In a scene other than the
// menu or the hunt, or without the expected script, it does nothing.
void DailyQuestScript::RefreshBalanceLabels() const {
  const int scene = GetEngine().ActiveSceneIndex();
  if (scene == kMenuSceneIndex) {
    if (MainMenuScript* menu = FindObjectOfType<MainMenuScript>()) menu->ShowBalances(Cash, Diamond);
  } else if (scene == kHuntSceneIndex) {
    if (GameplayHandlerScript* hunt = FindObjectOfType<GameplayHandlerScript>()) {
      refs::SetLabel(hunt->CashText, FormatInt(Cash));
      refs::SetLabel(hunt->DiamondText, FormatInt(Diamond));
    }
  }
}

// ---- Helpers --------------------------------------------------------------------------------

void DailyQuestScript::LoadProgress(const DayRow& row, bool distancesCurrent) {
  const ProgressStore& store = Store();
  CurrentTask1 = store.Get(row.task1->key);
  // Tasks 1 and 3 read whichever counter the day's row names, so the current and start values must
  // come from the same row.
  CurrentTask3 = store.Get(row.task3->key);
  CurrentTask4 = store.Get(keys::kAnimalsKilled);
  // Tick passes true, having just stored these two values itself; this saves reading them back in
  // each frame of a drag.
  if (!distancesCurrent) {
    CurrentTask2 = store.Get(keys::kDistance2);
    CurrentTask5 = store.Get(keys::kDistance5);
  }
  start1_ = store.Get(row.task1->startKey);
  start2_ = store.Get(kDistance2.startKey);
  start3_ = store.Get(row.task3->startKey);
  start4_ = store.Get(kAnimals.startKey);
  start5_ = store.Get(kDistance5.startKey);
}

void DailyQuestScript::LoadTargets(const DayRow& row) {
  Task1Target = row.task1Target;
  Task2Target = row.task2Target;
  Task3Target = row.task3Target;
  Task4Target = row.task4Target;
  Task5Target = row.task5Target;
}

void DailyQuestScript::LoadRewards(const DayRow& row) {
  for (int task = 1; task <= kTasks; ++task) {
    this->*kRewardCoins[task - 1] = row.cash[task - 1];
    this->*kRewardDiamonds[task - 1] = row.diamonds[task - 1];
  }
}

// Subtracts in double, so integer counters cannot overflow and the stored floats are not rounded
// again: 4200.5 with a start of 3000 gives 1200.5.
double DailyQuestScript::Progress(int task) const {
  double done = 0.0;
  switch (task) {
    case 1: done = static_cast<double>(CurrentTask1) - start1_; break;
    case 2: done = static_cast<double>(CurrentTask2) - static_cast<double>(start2_); break;
    case 3: done = static_cast<double>(CurrentTask3) - start3_; break;
    case 4: done = static_cast<double>(CurrentTask4) - start4_; break;
    case 5: done = static_cast<double>(CurrentTask5) - static_cast<double>(start5_); break;
    default: assert(false && "quest tasks are numbered 1 to 5");
  }
  // Counters only grow; a save edited below its day-start value shows no progress.
  return done < 0.0 ? 0.0 : done;
}

// Returns whole and fractional targets alike as double, so that one comparison with Progress
// serves all five tasks.
double DailyQuestScript::Target(int task) const {
  switch (task) {
    case 1: return Task1Target;
    case 2: return Task2Target;
    case 3: return Task3Target;
    case 4: return Task4Target;
    case 5: return Task5Target;
    default: assert(false && "quest tasks are numbered 1 to 5"); return 0.0;
  }
}

void DailyQuestScript::RefreshLabels() {
  for (int task = 1; task <= kTasks; ++task) {
    Text* label = this->*kLabels[task - 1];
    if (!label) continue;
    // Both numbers truncated toward zero (2999.9 shows as 2999).
    const auto done = static_cast<long long>(std::trunc(Progress(task)));
    const auto target = static_cast<long long>(std::trunc(Target(task)));
    // The text is built again only when a number changed; a label holding other text (a new
    // label, or one written elsewhere) is written.
    ShownProgress& shown = shown_[task - 1];
    // The target is compared too, because a new day can change it while the progress number stays
    // the same. The initial -1 in `done` makes the first pass build the text.
    if (done != shown.done || target != shown.target)
      shown = {done, target, JoinSlash(FormatInt(done), FormatInt(target))};
    if (label->GetText() != shown.text) label->SetText(shown.text);
  }
}

void DailyQuestScript::ShowCollectControlsOfUnclaimed() {
  const ProgressStore& store = Store();
  for (int task = 1; task <= kTasks; ++task) {
    const bool waiting = store.Get(keys::TaskCompleted(task)) == 1 && store.Get(keys::TaskClaimed(task)) != 1;
    if (waiting) {
      SetRowChild(task, kPendingMark, false);
      SetRowChild(task, kDoneMark, false);
    }
    // Stands outside the test so that it also hides the control of a task already claimed or not
    // yet completed.
    SetRowChild(task, kCollectControl, waiting);
  }
}

// Gives nullptr when no day is chosen or the panel has too few rows or children, so an incomplete
// panel is tolerated. `task` counts from 1 and `child` from 0; neither is checked from below.
GameObject* DailyQuestScript::RowChild(int task, int child) const {
  if (!CurrentDay || task > CurrentDay->ChildCount()) return nullptr;
  GameObject* row = CurrentDay->Child(task - 1);
  return row && child < row->ChildCount() ? row->Child(child) : nullptr;
}

void DailyQuestScript::SetRowChild(int task, int child, bool shown) const {
  if (GameObject* o = RowChild(task, child)) o->SetActive(shown);
}

}  // namespace fh
