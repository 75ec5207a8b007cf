#include "scenes/DailyQuestPanel.h"

#include <array>
#include <string>

#include "daily/DailyQuestScript.h"
#include "platform/CoverWhileShown.h"
#include "scenes/SceneKit.h"

namespace fh {

namespace {

// These size the caption table and bound the loops, and the same day and task numbers, counted
// from 1, go to TaskReward.
constexpr int kDays = 4;
constexpr int kTasks = 5;

using namespace kit;  // the palette

constexpr Color kQuestWindow = Color::Rgb(24, 36, 28, 0.94f);
constexpr Color kRow = Color::Rgb(44, 62, 48, 0.9f);
constexpr Color kPending = Color::Rgb(150, 150, 150);

// What each day's tasks ask (the day table of DailyQuestScript decides what they count).
const std::array<std::array<const char*, kTasks>, kDays> kCaptions{{
    {"Hunt rabbits", "Roam the forest", "Hunt foxes", "Hunt any animals", "Roam far and wide"},
    {"Hunt foxes", "Roam the forest", "Hunt ibexes", "Hunt any animals", "Roam far and wide"},
    {"Hunt foxes", "Roam the forest", "Hunt deer", "Hunt any animals", "Roam far and wide"},
    {"Hunt rabbits", "Roam the forest", "Hunt pigs", "Hunt any animals", "Roam far and wide"},
}};

// A day's box, in the middle of the dimmed screen; the rows, the title and the close control are
// laid out from its centre.
constexpr Vec2 kBox{920.0f, 560.0f};
constexpr float kRowHeight = 78.0f;
constexpr float kFirstRowY = kBox.y * 0.5f - 110.0f;
// The handheld layout's box is nearly the screen's height; its rows, a collect control tall, stand
// left of the close control's column.
constexpr Vec2 kHandheldBox{1200.0f, 700.0f};
constexpr Vec2 kHandheldRow{1000.0f, 110.0f};
constexpr float kHandheldRowsX = -80.0f;
constexpr float kHandheldFirstRowY = 215.0f;
constexpr float kHandheldRowStep = kThumb + kThumbGap;

// Row of task `task` (1..5) of quest day `day`: its children in the order the quest logic
// addresses them, then its reward. Left to right: caption, progress, reward, the pending mark, and
// where the collect control appears, the "Claimed" badge once it has been pressed.
void MakeRow(Engine& e, GameObject* dayPanel, DailyQuestScript* quests, int day, int task, const char* caption) {
  const float y = kFirstRowY - static_cast<float>(task - 1) * (kRowHeight + 8.0f);
  const float handheldY = kHandheldFirstRowY - static_cast<float>(task - 1) * kHandheldRowStep;
  GameObject* row = kit::Panel(e, dayPanel, "Task" + std::to_string(task), kRow,
                               Handheld(Centre({0.0f, y}, {860.0f, kRowHeight}), Centre({kHandheldRowsX, handheldY}, kHandheldRow)));
  row->GetComponent<Image>()->raycastTarget = false;
  kit::Label(e, row, "Caption", RectTransform{{0.0f, 0.5f}, {150.0f, 0.0f}, {260.0f, 60.0f}}, caption, 26.0f, {},
             TextAlign::Left);
  GameObject* pending = kit::Panel(e, row, "Pending", kPending,
                                   Handheld(At({1.0f, 0.5f}, {-235.0f, 0.0f}, {30.0f, 30.0f}), At({1.0f, 0.5f}, {-260.0f, 0.0f}, {30.0f, 30.0f})));
  pending->GetComponent<Image>()->sprite = "circle";
  pending->GetComponent<Image>()->raycastTarget = false;
  kit::Label(e, row, "Progress", RectTransform{{0.5f, 0.5f}, {-80.0f, 0.0f}, {140.0f, 60.0f}}, "0 / 0", 28.0f);
  // The claimed badge stands where the collect control was.
  const RectTransform collectRect = Handheld(At({1.0f, 0.5f}, {-110.0f, 0.0f}, {180.0f, 56.0f}), At({1.0f, 0.5f}, {-120.0f, 0.0f}, {200.0f, kThumb}));
  GameObject* done = kit::Panel(e, row, "Done", kDoneGreen, collectRect);
  done->GetComponent<Image>()->sprite = "round";
  done->GetComponent<Image>()->raycastTarget = false;
  kit::Label(e, done, "Text", RectTransform::Stretch(), "Claimed", kSmallestText, Color::Rgb(20, 50, 20));
  done->SetActive(false);
  Button* collect = kit::MakeButton(e, row, "Collect", collectRect, "Collect", kCollect);
  collect->Bind(quests, &DailyQuestScript::GetReward, task);
  collect->Object().SetActive(false);
  int cash = 0;
  int diamonds = 0;
  if (DailyQuestScript::TaskReward(day, task, cash, diamonds))
    kit::Label(e, row, "Reward", RectTransform{{0.5f, 0.5f}, {80.0f, 0.0f}, {170.0f, 70.0f}},
               std::to_string(cash) + " Cash\n" + std::to_string(diamonds) + " Diamonds", kSmallestText, kGold);
}

}  // namespace

DailyQuestScript* BuildDailyQuestPanel(Engine& e, GameObject* parent, const DailyQuestPanelOptions& options) {
  GameObject* holder = kit::Ui(e, parent, "DailyQuests", RectTransform::Stretch());
  auto* quests = holder->AddComponent<DailyQuestScript>();
  quests->SetUpAtStart = options.setUpAtStart;
  quests->NoticeWaitsWhileShown = options.noticeWaitsWhileShown;

  if (options.openButton)
    kit::MakeButton(e, holder, "DailyQuestsButton", options.openButtonRect, "Daily Quests")->Bind(quests, &DailyQuestScript::HideAllDays);

  // Under the day panels, a cover dims the whole screen and takes its presses while one of them is
  // open, so the scene waits under it. A day panel is the box itself: children 0..4 are the task
  // rows the quest logic addresses by index, the title and the close control come after them.
  GameObject* cover = kit::Panel(e, holder, "QuestCover", options.cover);
  cover->SetActive(false);
  for (int d = 1; d <= kDays; ++d) {
    GameObject* day = kit::Panel(e, holder, "Day" + std::to_string(d), kQuestWindow,
                                 Handheld(Centre({0.0f, 0.0f}, kBox), Centre({0.0f, 0.0f}, kHandheldBox)));
    for (int task = 1; task <= kTasks; ++task)
      MakeRow(e, day, quests, d, task, kCaptions[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(task - 1)]);
    const float top = kBox.y * 0.5f - 40.0f;
    const float handheldTop = kHandheldBox.y * 0.5f - 45.0f;
    kit::Label(e, day, "Title", Handheld(Centre({0.0f, top}, {600.0f, 50.0f}), Centre({kHandheldRowsX, handheldTop}, {600.0f, 50.0f})),
               "Daily Quests - Day " + std::to_string(d), 34.0f);
    Button* close = kit::MakeButton(
        e, day, "Close",
        Handheld(Centre({kBox.x * 0.5f - 40.0f, top}, {56.0f, 56.0f}),
                 Centre({kHandheldBox.x * 0.5f - 80.0f, kHandheldBox.y * 0.5f - 65.0f}, {kThumb, kThumb})),
        "", kClose);
    close->Bind(quests, &DailyQuestScript::CloseQuestPanel);
    close->shortcut = "Escape";  // back: Escape or a pad's B closes the day
    kit::AddIcon(e, close, "close");
    day->SetActive(false);
    quests->TotalDays.push_back(day);
    day->AddComponent<CoverWhileShown>()->cover = cover;
  }

  // Over the day panels: what a day change paid of the rewards left unclaimed. It dims what lies
  // under it too (a day panel, or the scene when it shows alone) and takes its presses.
  GameObject* notice = kit::Panel(e, holder, "DayChangeNotice", kNoticeCover);
  kit::Panel(e, notice, "Box", kNotice, Handheld(Centre({0.0f, 0.0f}, {640.0f, 240.0f}), Centre({0.0f, 0.0f}, {680.0f, 320.0f})));
  quests->DayChangeText = kit::Label(e, notice, "Text",
                                     Handheld(Centre({0.0f, 40.0f}, {600.0f, 110.0f}), Centre({0.0f, 60.0f}, {600.0f, 110.0f})), "", 28.0f);
  kit::MakeButton(e, notice, "Ok", Handheld(Centre({0.0f, -70.0f}, {160.0f, 60.0f}), Centre({0.0f, -90.0f}, {200.0f, kThumb})), "OK")
      ->Bind(quests, &DailyQuestScript::CloseDayChangeNotice);
  notice->SetActive(false);
  quests->DayChangeNotice = notice;
  return quests;
}

}  // namespace fh
