// A hunt played with a game controller alone in a real window: SDL's virtual pad is plugged in,
// its events come through the front end's own event pump, and the pad plays level 1 to its end
// (the objective's OK by A, the walking and running by the left stick, the bites by A); Start
// pauses, and pulling the pad out pauses. Pictures of the walk and the pause are kept in
// <build>/desktop-shots/.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "PadHands.h"
#include "VirtualPad.h"
#include "app/AutoplayHunt.h"
#include "HiddenWindowGame.h"
#include "desktop/FrontEnd.h"
#include "desktop/Screenshot.h"
#include "hunt/AnimalController.h"
#include "hunt/GameplayHandlerScript.h"
#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/UiEventSystem.h"

namespace fh {
namespace {

// A hidden test window never has the focus, and SDL passes a pad's events only to a focused
// window unless told otherwise.
struct PadEventsWithoutFocus {
  PadEventsWithoutFocus() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
  ~PadEventsWithoutFocus() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0"); }
};

TEST(PadWindow, APadAlonePlaysLevelOneToItsEndInTheWindowPausesWithStartAndWhenPulledOut) {
  if (!test::HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const PadEventsWithoutFocus background;
  test::HiddenWindowGame run("1");
  if (!run.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Engine& e = run.Game();
  FrontEnd& fe = run.Front();
  test::VirtualPad pad;
  if (!pad.Ready()) GTEST_SKIP() << "SDL has no virtual game controller here: " << SDL_GetError();
  const std::filesystem::path shots = std::filesystem::path(FH_BINARY_DIR) / "desktop-shots";
  std::filesystem::create_directories(shots);

  int frame = 0;
  auto step = [&] {
    ASSERT_TRUE(run.Frame());
    // Every frame is pumped; every eighth is drawn, so the run stays short on a software renderer.
    if (++frame % 8 == 0) fe.Draw(static_cast<float>(frame) / 60.0f);
  };
  auto push = [&](SDL_GameControllerButton b) {
    pad.Press(b, true);
    step();
    pad.Press(b, false);
    step();
  };
  auto shoot = [&](const char* name) {
    fe.Draw(static_cast<float>(frame) / 60.0f);
    EXPECT_TRUE(SavePng(fe.Capture(), shots / name));
  };
  auto& hunt = *e.FindObjectOfType<GameplayHandlerScript>();
  auto shown = [](const GameObject* o) { return o && o->ActiveInHierarchy(); };

  for (int i = 0; i < 600 && !hunt.isGameStart; ++i) {
    if (shown(hunt.ObjectiveDialog) && !e.System<UiEventSystem>().FocusableControls().empty())
      push(SDL_CONTROLLER_BUTTON_A);
    else
      step();
  }
  ASSERT_TRUE(hunt.isGameStart) << "A never started the hunt";
  for (int i = 0; i < 90; ++i) step();

  // Start pauses and resumes.
  push(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(shown(hunt.PauseDialog));
  shoot("pad-pause.png");
  push(SDL_CONTROLLER_BUTTON_START);
  ASSERT_FALSE(shown(hunt.PauseDialog));

  test::PadHands hands(e, pad);
  HuntDriver driver(e, hands);
  driver.NewHunt();
  bool ran = false, shotRunning = false;
  const AnimalController& wolf = *hunt.Player->GetComponent<AnimalController>();
  for (int i = 0; i < 60 * 240 && !shown(hunt.CompleteDialog); ++i) {
    ASSERT_FALSE(shown(hunt.PauseDialog)) << "the hunt paused";
    ASSERT_FALSE(shown(hunt.FailDialog)) << "the hunt failed";
    if (hunt.isGameStart && shown(hunt.GameplayButtons))
      driver.Drive(hunt, 1);
    else
      driver.Idle();
    step();
    hands.AfterFrame();
    ran = ran || wolf.IsRunning;
    if (ran && !shotRunning) {
      shotRunning = true;
      shoot("pad-hunt-running.png");
    }
  }
  ASSERT_TRUE(shown(hunt.CompleteDialog)) << "going for " << driver.GoalText();
  EXPECT_TRUE(ran) << "the bot's full push runs";
  EXPECT_EQ(e.Store().Get(keys::kCurrentLevel), 2);
  shoot("pad-level1-complete.png");
}

TEST(PadWindow, PullingThePadOutMidHuntPausesIt) {
  if (!test::HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const PadEventsWithoutFocus background;
  test::HiddenWindowGame run("1");
  if (!run.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Engine& e = run.Game();
  test::VirtualPad pad;
  if (!pad.Ready()) GTEST_SKIP() << "SDL has no virtual game controller here";
  auto& hunt = *e.FindObjectOfType<GameplayHandlerScript>();
  auto step = [&] { ASSERT_TRUE(run.Frame()); };
  for (int i = 0; i < 120; ++i) step();
  hunt.ObjectiveOkBtnClicked();
  for (int i = 0; i < 90; ++i) step();
  pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
  for (int i = 0; i < 20; ++i) step();
  ASSERT_TRUE(hunt.Player->GetComponent<AnimalController>()->IsRunning);
  pad.Unplug();
  for (int i = 0; i < 3; ++i) step();
  EXPECT_TRUE(hunt.PauseDialog->ActiveInHierarchy());
  EXPECT_EQ(e.TimeScale(), 0.0f);
}

}  // namespace
}  // namespace fh
