// Level selection: the locks for the unlocked count, and the 5 s load of the chosen level.
#include <gtest/gtest.h>

#include "platform/Log.h"

#include <memory>
#include <vector>

#include "menus/LevelSelectionScript.h"
#include "platform/ProgressStore.h"
#include "tests/menus/MenuTestKit.h"

namespace fh {
namespace {

using test::Advance;
using test::kDt;

// Checks that level selection hides the locks of opened levels and that a level button loads the
// hunt after a wait. Open builds a menu scene at index 0 and a blank one at index 1, so a finished
// load shows as a change of the active scene index. The store is kept when Open is called again,
// which lets a test replay the screen with another saved count. Levels count from 1 and locks from
// index 0, so with n levels open the first visible lock is at index n.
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
