// The menu's screens with a game controller alone: the d-pad moves the key focus, A presses, B
// goes back. From the day's chest through the shop, where a wolf is bought, into level
// selection and back out, to the controls page and the daily quests; without a window.
#include <gtest/gtest.h>

#include <string>

#include "HandsOnly.h"
#include "VirtualPad.h"
#include "kinds/StoreKeys.h"
#include "platform/ProgressStore.h"
#include "../support/TempDir.h"

namespace fh {
namespace {

TEST(PadMenus, TheShopBuysAWolfAndBGoesBackAPageAtATime) {
  test::VirtualPad pad;
  if (!pad.Ready()) GTEST_SKIP() << "SDL has no virtual game controller here: " << SDL_GetError();
  test::TempDir dir;
  SessionOptions options;
  options.run.save.save = (dir / "save.db").string();
  options.run.seed = 4;
  options.clock = "2024-01-01 12:00";
  options.startScene = "MainMenu";
  test::HandsOnly run(options);
  run.Session().Store().Set(keys::kMainMenuAnim, 1);
  run.Session().Store().Set(keys::kTutorial, 1);
  run.Session().Store().Set(keys::kCash, 2500);
  ASSERT_TRUE(run.Start());
  Engine& e = run.Game();
  auto push = [&](SDL_GameControllerButton b) {
    pad.Press(b, true);
    run.Frame();
    pad.Press(b, false);
    run.Frame();
  };
  auto pressByPad = [&](const char* path) {
    GameObject* target = e.FindByPath(path);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_NO_FATAL_FAILURE(run.FocusTo(*target, [&](FocusStep s) { push(test::HandsOnly::DpadFor(s)); }));
    push(SDL_CONTROLLER_BUTTON_A);
  };
  auto shown = [&](const char* path) { return e.FindByPath(path)->ActiveInHierarchy(); };

  run.Seconds(7);
  ASSERT_TRUE(shown("Canvas/DailyChestRoot/DailyChest/ChestDialouge"));
  push(SDL_CONTROLLER_BUTTON_B);  // the chest's cross
  ASSERT_FALSE(shown("Canvas/DailyChestRoot/DailyChest/ChestDialouge"));

  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/MainMenuItems/ShopBtn"));
  ASSERT_TRUE(shown("Canvas/AnimalSelection"));
  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/AnimalSelection/WolfButtons/Wolf6Btn"));
  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/AnimalSelection/BuyButton"));
  ASSERT_TRUE(shown("Canvas/AnimalSelection/BuyDialog"));
  push(SDL_CONTROLLER_BUTTON_B);  // No: the dialog closes, nothing bought
  EXPECT_FALSE(shown("Canvas/AnimalSelection/BuyDialog"));
  EXPECT_EQ(e.Store().Get(keys::BusStatus(6)), 0);
  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/AnimalSelection/BuyButton"));
  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/AnimalSelection/BuyDialog/YesBtn"));
  EXPECT_EQ(e.Store().Get(keys::BusStatus(6)), 1);
  EXPECT_EQ(e.Store().Get(keys::kCash), 500);
  EXPECT_EQ(e.Store().Get(keys::kSelectedBus), 6);

  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/AnimalSelection/SelectBtn"));
  ASSERT_TRUE(shown("Canvas/LevelSelection"));
  push(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(shown("Canvas/AnimalSelection"));
  push(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(shown("Canvas/MainMenuItems"));

  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/MainMenuItems/ControlsBtn"));
  ASSERT_TRUE(shown("Canvas/ControlsPage"));
  push(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(shown("Canvas/MainMenuItems"));

  // The daily quests: A opens the day's panel, B closes it.
  auto dayShown = [&] {
    for (const char* day : {"Day1", "Day2", "Day3", "Day4"})
      if (shown((std::string("Canvas/DailyQuestsRoot/DailyQuests/") + day).c_str())) return true;
    return false;
  };
  ASSERT_NO_FATAL_FAILURE(pressByPad("Canvas/MainMenuItems/DailyQuestsBtn"));
  ASSERT_TRUE(dayShown());
  push(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(dayShown());
}

}  // namespace
}  // namespace fh
