// Level selection: the locks for the unlocked count, the marks of completed levels, the chosen
// ground's line, and the 5 s load of the chosen level.
#include <gtest/gtest.h>

#include "platform/Log.h"

#include <memory>
#include <vector>

#include "menus/LevelSelectionScript.h"
#include "platform/ProgressStore.h"
#include "platform/Text.h"
#include "tests/menus/MenuTestKit.h"

namespace fh {
namespace {

using test::Advance;
using test::kDt;

struct LevelsFixture : ::testing::Test {
  ProgressStore store;
  std::unique_ptr<Engine> engine;
  LevelSelectionScript* levels = nullptr;

  void Open() {
    engine = std::make_unique<Engine>(store, 1);
    engine->AddScene("MainMenu", [this](Engine& e) {
      levels = e.CreateObject("LevelSelection")->AddComponent<LevelSelectionScript>();
      for (int i = 0; i < 10; ++i) {
        GameObject* lock = e.CreateObject("Lock" + std::to_string(i + 1));
        lock->SetActive(i % 2 == 0);  // whatever the scene left, every showing sets them anew
        levels->locks.push_back(lock);
      }
      for (int i = 0; i < 10; ++i) {
        GameObject* mark = e.CreateObject("Done" + std::to_string(i + 1));
        mark->SetActive(i == 4);  // whatever the scene left
        levels->done.push_back(mark);
      }
      levels->GroundText = e.CreateObject("Ground")->AddComponent<Text>("");
      levels->Loading = e.CreateObject("Loading");
      levels->Loading->SetActive(false);
    });
    engine->AddScene("Gameplay", [](Engine&) {});
    engine->StartScene(0);
    engine->Step(kDt);
  }
  int LocksShown() const {
    int n = 0;
    for (GameObject* l : levels->locks) n += l->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(LevelsFixture, MarksTheLevelsCompletedAndNamesTheChosenGround) {
  // Levels 1 and 3 completed (3 opened by replaying 1), 2 never: marks follow what was done, not
  // the unlocked count.
  store.SetInt("totalLevels", 4);
  store.SetInt("Level1Done", 1);
  store.SetInt("Level3Done", 1);
  store.SetInt("ENV", 3);
  Open();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(levels->done[static_cast<std::size_t>(i)]->ActiveSelf(), i == 0 || i == 2) << i;
  EXPECT_EQ(levels->GroundText->GetText(), "Hunting ground: Misty Valley");

  // A ground no row has plays as the first (HuntingGroundFor), and the page says so.
  store.SetInt("ENV", 9);
  store.SetInt("Level10Done", 1);
  Open();
  EXPECT_EQ(levels->GroundText->GetText(), "Hunting ground: Pine Forest");
  EXPECT_TRUE(levels->done[9]->ActiveSelf());
}

TEST_F(LevelsFixture, LocksCoverEveryLevelPastTheUnlockedCount) {
  struct Case {
    int totalLevels;  // 0: a fresh store (absent)
    bool absent;
    int firstLocked;  // 0-based index of the first lock shown
  };
  // An edited count below 1 still opens level 1, and says so.
  for (const Case& c : {Case{1, true, 1}, Case{10, false, 10}, Case{0, false, 1}, Case{-3, false, 1}, Case{4, false, 4}}) {
    // The store carries over between cases, so the one that needs totalLevels to be absent has to
    // come first: once written, the key stays.
    SCOPED_TRACE(c.totalLevels);
    if (!c.absent) store.SetInt("totalLevels", c.totalLevels);
    LogCapture log;
    Open();
    EXPECT_EQ(log.Contains("below 1"), !c.absent && c.totalLevels < 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(levels->locks[static_cast<std::size_t>(i)]->ActiveSelf(), i >= c.firstLocked) << i;
  }
}

TEST_F(LevelsFixture, LocksAreRefreshedOnEveryShowing) {
  Open();
  EXPECT_EQ(LocksShown(), 9);
  levels->Object().SetActive(false);
  store.SetInt("totalLevels", 3);
  store.SetInt("SelectedMode", 2);
  // The count is read right after showing, with no step between, so the refresh has to happen as
  // the object becomes active. Three open levels leave 10 - 3 = 7 locks, whatever SelectedMode
  // holds.
  levels->Object().SetActive(true);
  EXPECT_EQ(LocksShown(), 7);
}

TEST_F(LevelsFixture, ALevelButtonStoresTheLevelAndLoadsTheHunt5sLater) {
  Open();
  levels->LevelButtonClicked(3);
  EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
  EXPECT_TRUE(levels->Loading->ActiveSelf());
  Advance(*engine, 5.0f - kDt);
  EXPECT_EQ(engine->ActiveSceneIndex(), 0);
  engine->Step(kDt);
  EXPECT_EQ(engine->ActiveSceneIndex(), 1);
}

TEST_F(LevelsFixture, ASecondPressWithinTheWaitStartsTheHuntOfTheLevelPressedLast) {
  Open();
  levels->LevelButtonClicked(2);
  Advance(*engine, 2.0f);
  levels->LevelButtonClicked(5);
  // 2 s + 3 s is 5 s after the first press but only 3 s after the second. The second press
  // therefore changes the stored level without restarting the wait.
  Advance(*engine, 3.0f);
  EXPECT_EQ(engine->ActiveSceneIndex(), 1);
  EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
}

}  // namespace
}  // namespace fh
