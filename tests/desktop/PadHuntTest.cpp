// A hunt played with a game controller alone, without a window: SDL's virtual pad's events go
// through the front end's InputMapper into the game, as a real pad's would.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "HandsOnly.h"
#include "PadHands.h"
#include "VirtualPad.h"
#include "app/AutoplayHunt.h"
#include "app/BotHands.h"
#include "hunt/AnimalController.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/SimpleJoystick.h"
#include "hunt/VirtualAxisRegistry.h"
#include "kinds/StoreKeys.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiEventSystem.h"
#include "../support/TempDir.h"

namespace fh {
namespace {

// A hunt on a fresh save, with the pad plugged in and nothing else in the player's hands.
class PadHunt : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pad_.Ready()) GTEST_SKIP() << "SDL has no virtual game controller here: " << SDL_GetError();
    SessionOptions options;
    options.run.save.save = (dir_ / "save.db").string();
    options.run.seed = 3;
    options.clock = "2024-01-01 12:00";
    options.startScene = "1";
    run_ = std::make_unique<test::HandsOnly>(options);
    ASSERT_TRUE(run_->Start());
    Frame();
  }

  Engine& Game() { return run_->Game(); }
  GameplayHandlerScript& Hunt() { return *Game().FindObjectOfType<GameplayHandlerScript>(); }
  AnimalController& Wolf() { return *Hunt().Player->GetComponent<AnimalController>(); }
  static bool Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }
  void Frame() { run_->Frame(); }
  void Frames(int n) { run_->Frames(n); }
  // A button pressed for a frame and let go.
  void Push(SDL_GameControllerButton button) {
    pad_.Press(button, true);
    Frame();
    pad_.Press(button, false);
    Frame();
  }
  // Presses A until the objective's OK has started the hunt (the first press shows the focus).
  void StartTheHunt() {
    for (int i = 0; i < 600 && !Hunt().isGameStart; ++i) {
      if (Shown(Hunt().ObjectiveDialog) && !Game().System<UiEventSystem>().FocusableControls().empty())
        Push(SDL_CONTROLLER_BUTTON_A);
      else
        Frame();
    }
    ASSERT_TRUE(Hunt().isGameStart);
    Frames(90);  // the controls fade in
  }
  void PadTo(const GameObject& target) {
    run_->FocusTo(target, [&](FocusStep s) { Push(test::HandsOnly::DpadFor(s)); });
  }
  static GameObject* Named(GameObject& under, const std::string& name) {
    for (GameObject* c : under.Children()) {
      if (c->Name() == name) return c;
      if (GameObject* found = Named(*c, name)) return found;
    }
    return nullptr;
  }

  test::TempDir dir_;
  test::VirtualPad pad_;
  std::unique_ptr<test::HandsOnly> run_;
};

TEST_F(PadHunt, APadAlonePlaysLevelOneToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(StartTheHunt());
  test::PadHands hands(Game(), pad_);
  HuntDriver driver(Game(), hands);
  driver.NewHunt();
  int frames = 0;
  for (; frames < 60 * 300 && !Shown(Hunt().CompleteDialog); ++frames) {
    ASSERT_FALSE(Shown(Hunt().PauseDialog)) << "the hunt paused";
    ASSERT_FALSE(Shown(Hunt().FailDialog)) << "the hunt failed, after " << driver.GoalText();
    if (Hunt().isGameStart && Shown(Hunt().GameplayButtons))
      driver.Drive(Hunt(), 1);
    else
      driver.Idle();
    Frame();
    hands.AfterFrame();
  }
  ASSERT_TRUE(Shown(Hunt().CompleteDialog)) << "after " << frames / 60 << " s, going for " << driver.GoalText();
  EXPECT_EQ(Game().Store().Get(keys::kCurrentLevel), 2);
  // The d-pad takes the focus to the complete dialog's Home and A presses it.
  Frames(60);
  GameObject* home = Named(*Hunt().CompleteDialog, "HomeButton");
  ASSERT_NE(home, nullptr);
  ASSERT_NO_FATAL_FAILURE(PadTo(*home));
  Push(SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 10 * 60 && Game().ActiveSceneName() != "MainMenu"; ++i) Frame();
  EXPECT_EQ(Game().ActiveSceneName(), "MainMenu");
}

TEST_F(PadHunt, HalfTiltWalksFullTiltRunsABites_StartPausesAndResumes_UnpluggingPauses) {
  ASSERT_NO_FATAL_FAILURE(StartTheHunt());
  SimpleJoystick& stick = *Wolf().MoveStick;
  struct Case {
    float tilt;
    bool runs;
  };
  for (const Case c : {Case{0.5f, false}, Case{1.0f, true}, Case{-0.5f, false}}) {
    SCOPED_TRACE(c.tilt);
    pad_.Tilt(SDL_CONTROLLER_AXIS_LEFTY, -c.tilt);  // pushed away from the player: up
    Frames(20);
    // The stick's published value is the tilt, as a finger that far out gives it.
    const VirtualAxisRegistry& axes = VirtualAxisRegistry::Instance();  // the stick's own axes, no device
    EXPECT_NEAR(axes.GetAxis(stick.VerticalAxisName), c.tilt, 1e-3f);
    EXPECT_NEAR(axes.GetAxis(stick.HorizontalAxisName), 0.0f, 1e-3f);
    EXPECT_TRUE(SimpleJoystick::IsDis);
    EXPECT_TRUE(Wolf().IsMoving);
    EXPECT_EQ(Wolf().IsRunning, c.runs);
    pad_.Tilt(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Frames(3);
    EXPECT_FALSE(SimpleJoystick::IsDis);
    EXPECT_FALSE(Wolf().IsMoving);
  }

  // A bites: the bite trigger comes out in front of the wolf.
  pad_.Press(SDL_CONTROLLER_BUTTON_A, true);
  Frames(2);
  EXPECT_TRUE(Shown(Wolf().BiteZone));
  pad_.Press(SDL_CONTROLLER_BUTTON_A, false);
  // With the pad last used, the hints name its buttons.
  EXPECT_EQ(Game().FindByPath("HUD/GameplayButtons/PauseKey")->GetComponent<Text>()->text, "Start");
  EXPECT_EQ(Game().FindByPath("HUD/TutorialUI/Hint")->GetComponent<Text>()->text,
            "Tap Bite, or press A, to bite what is ahead.");
  Frames(30);

  Push(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(Shown(Hunt().PauseDialog));
  EXPECT_EQ(Game().TimeScale(), 0.0f);
  Push(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(Shown(Hunt().PauseDialog));
  Frames(30);

  // Pulled out while the wolf walks: the hunt pauses, and the wolf stands.
  pad_.Tilt(SDL_CONTROLLER_AXIS_LEFTY, -0.5f);
  Frames(10);
  pad_.Unplug();
  Frames(3);
  EXPECT_TRUE(Shown(Hunt().PauseDialog));
  EXPECT_FALSE(SimpleJoystick::IsDis);
}

}  // namespace
}  // namespace fh
