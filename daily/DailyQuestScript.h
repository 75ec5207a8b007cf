#pragma once
// The daily quest panel: five tasks of the current quest day (1..4), their progress labels and
// marks, distance points earned while the touch stick is dragged, and each task's reward in Cash
// and Diamonds, paid once when the player claims it. Works in the menu scene and in the hunt
// scene: all of its state lives in the store.
//
// Scene contract: `TotalDays`[d-1] is the panel of day d; child i of a day panel is the row of
// task i+1, and a row has five children: 0 caption, 1 pending mark, 2 progress label (a Text),
// 3 done mark, 4 collect control (bound to GetReward with the row's task number).
//
// The quest day follows the local calendar: a set-up (HideAllDays) on a later local date than
// the one on which the current day began moves the day on (1, 2, 3, 4, then 1 again) and starts
// its five tasks fresh. Progress counts from that change: the counters' values at the change are
// kept in "DayStart" + counter key, and the labels and targets use the counter minus that value.
// The all-time counters are never reset. A task completed but not claimed when the day moves on
// is paid at the change (the old day's reward into "Cash" and "Diamond"), and `DayChangeNotice`
// tells the player what was paid, once nothing of `NoticeWaitsWhileShown` is shown (the hunt's
// objective dialog: the notice comes when the player has answered it, not over it). A fresh day's set-up tests completion at once, so a target
// already met offers its collect control.
// A stored date more than a day ahead of the clock is logged and replaced by today's (the day
// stays), so the next date change moves the day on.
//
// Keys of this class besides the shared ones: "QuestDayDate" (int, the local day number on which
// the current day began), "DayStart" + counter key (int or float like the counter), and
// "Task1Claimed" .. "Task5Claimed" (int, 1 once that task's reward has been paid today).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace fh {

class DailyQuestScript : public Behaviour {
  FH_BEHAVIOUR(DailyQuestScript)
 public:
  static void Describe(ClassInfo<DailyQuestScript>& c);

  std::vector<GameObject*> TotalDays;
  int DayNo = 1;
  int CompleteQuestNo = 0;
  float TotalCompleteQuest = 0.0f;
  GameObject* CurrentDay = nullptr;
  int Cash = 0;
  int Diamond = 0;
  Text* TargertText1 = nullptr;
  Text* TargertText2 = nullptr;
  Text* TargertText3 = nullptr;
  Text* TargertText4 = nullptr;
  Text* TargertText5 = nullptr;
  int Task1Completed = 0;
  int Task2Completed = 0;
  int Task3Completed = 0;
  int Task4Completed = 0;
  int Task5Completed = 0;
  int Task1Target = 0;
  int Task3Target = 0;
  int Task4Target = 0;
  // All-time values of the counters the day's tasks count (the store's, as last read).
  int CurrentTask1 = 0;
  int CurrentTask3 = 0;
  int CurrentTask4 = 0;
  float CurrentTask2 = 0.0f;
  float CurrentTask5 = 0.0f;
  float Task2Target = 0.0f;
  float Task5Target = 0.0f;
  int RewardCoinsTask1 = 0;
  int RewardCoinsTask2 = 0;
  int RewardCoinsTask3 = 0;
  int RewardCoinsTask4 = 0;
  int RewardCoinsTask5 = 0;
  int RewardDiamondTask1 = 0;
  int RewardDiamondTask2 = 0;
  int RewardDiamondTask3 = 0;
  int RewardDiamondTask4 = 0;
  int RewardDiamondTask5 = 0;
  // Runs the set-up (HideAllDays) on the first run and then hides the day panels again, so that
  // a scene whose panel opens only later (the hunt) has its labels before the stick is dragged.
  bool SetUpAtStart = false;
  // Shown when rewards left unclaimed were paid at a day change; its label says how much.
  GameObject* DayChangeNotice = nullptr;  // scene configuration
  Text* DayChangeText = nullptr;          // scene configuration
  std::vector<GameObject*> NoticeWaitsWhileShown;  // scene configuration

  // Task `task`'s reward on quest day `day` as the day table has it; false for a day or task
  // outside it.
  static bool TaskReward(int day, int task, int& cash, int& diamonds);

  // Set-up for the current day: the control that opens the panel calls it.
  void HideAllDays();
  // Loads a day: its targets and rewards when the day is fresh, its marks when it is in progress.
  void SetQuestTaskDayWaise(int day);
  // Re-reads the day's progress, completes tasks that reached their targets, refreshes labels.
  void UpdateTaskWithKills();
  // Shows the collect control of the task completed most recently.
  void CollectBtnTrue();
  // A row's collect control: pays task `val`'s reward once.
  void GetReward(int val);
  // Hides every day panel and the day-change notice (the panel's close control).
  void CloseQuestPanel();
  // The day-change notice's OK.
  void CloseDayChangeNotice();

 protected:
  void FirstRun() override;
  void Tick() override;

 private:
  // The current day's row of the day table, or nullptr for a day without one.
  struct DayRow;
  static const DayRow* DayTable(int day);

  // True when the day moved on and rewards left unclaimed were paid.
  bool AdvanceDayIfDateChanged();
  // DayNo, CompleteQuestNo, TotalCompleteQuest and Task1..5Completed from the store.
  void ReadDayState();
  // The rest of UpdateTaskWithKills, on the state ReadDayState read: completes the tasks that
  // reached their targets and refreshes the labels.
  void CompleteReachedTasks(bool distancesCurrent);
  // Reads the day's counters and their day-start values; with `distancesCurrent` CurrentTask2 and
  // CurrentTask5 already hold the stored "Distance2" and "Distance5" and are kept.
  void LoadProgress(const DayRow& row, bool distancesCurrent = false);
  void LoadTargets(const DayRow& row);
  void LoadRewards(const DayRow& row);
  // Task n's progress since the day began (never below 0), and its target.
  double Progress(int task) const;
  double Target(int task) const;
  void RefreshLabels();
  // A completed task whose reward is not yet collected shows its collect control (pending and
  // done marks hidden); every other task's collect control is hidden.
  void ShowCollectControlsOfUnclaimed();
  GameObject* RowChild(int task, int child) const;
  void SetRowChild(int task, int child, bool shown) const;
  void RefreshBalanceLabels() const;

  // A day change's notice waits behind NoticeWaitsWhileShown; Tick shows it once they are gone.
  bool noticeOwed_ = false;
  // The counters' values when the current day began ("DayStart" + key), as last read.
  int start1_ = 0;
  float start2_ = 0.0f;
  int start3_ = 0;
  int start4_ = 0;
  float start5_ = 0.0f;

  // What RefreshLabels last built for each task's label: the two numbers and their text.
  struct ShownProgress {
    long long done = -1;  // never shown: progress is never below 0
    long long target = 0;
    std::string text;
  };
  ShownProgress shown_[5];
};

}  // namespace fh
