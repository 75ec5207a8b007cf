// The player's own keys: the controls page rebinds bite to B by keys alone, the hunt then bites
// on B and not on Space, the controls file keeps it for the next start, a key another action
// holds is refused with a message, Defaults brings Space back; a damaged file gives the defaults
// with a log line.
#include <gtest/gtest.h>

#include <fstream>

#include "HandsOnly.h"
#include "desktop/ControlBindings.h"
#include "desktop/PlayerControls.h"
#include "hunt/AnimalController.h"
#include "hunt/GameplayHandlerScript.h"
#include "kinds/StoreKeys.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/Text.h"
#include "../support/TempDir.h"

namespace fh {
namespace {

SessionOptions Options(const test::TempDir& dir, const char* scene) {
  SessionOptions options;
  options.run.save.save = (dir / "save.db").string();
  options.run.seed = 2;
  options.clock = "2024-01-01 12:00";
  options.startScene = scene;
  return options;
}

std::string Message(Engine& e) { return e.FindByPath("Canvas/ControlsPage/Message")->GetComponent<Text>()->text; }

TEST(Rebind, BiteToBOnTheControlsPageBitesOnBNotSpaceAcrossARestartAndDefaultsBringSpaceBack) {
  test::TempDir dir;
  const auto file = dir / "controls.txt";
  {
    test::HandsOnly run(Options(dir, "MainMenu"), file);
    run.Session().Store().Set(keys::kMainMenuAnim, 1);
    run.Session().Store().Set(keys::kTutorial, 1);
    ASSERT_TRUE(run.Start());
    Engine& e = run.Game();
    run.Seconds(7);
    run.Key(SDLK_ESCAPE);  // the day's chest
    ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/MainMenuItems/ControlsBtn"));
    ASSERT_TRUE(e.FindByPath("Canvas/ControlsPage")->ActiveInHierarchy());
    ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ControlsPage/NextPage"));  // bite is the sixth
    const Text* action = e.FindByPath("Canvas/ControlsPage/Row0/Action")->GetComponent<Text>();
    const Text* key = e.FindByPath("Canvas/ControlsPage/Row0/Key")->GetComponent<Text>();
    ASSERT_EQ(action->text, "Bite");
    EXPECT_EQ(key->text, "Space");
    ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ControlsPage/Row0"));
    EXPECT_EQ(key->text, "press a key or button");
    run.Key(SDLK_b);
    EXPECT_EQ(key->text, "B");
    EXPECT_NE(test::ReadFile(file).find("bite = B, a\n"), std::string::npos) << test::ReadFile(file);

    // Pick up (the next row) cannot have B: refused, and it still waits; Escape keeps E.
    ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ControlsPage/Row1"));
    run.Key(SDLK_b);
    EXPECT_EQ(Message(e), "B is already Bite");
    EXPECT_EQ(e.FindByPath("Canvas/ControlsPage/Row1/Key")->GetComponent<Text>()->text, "press a key or button");
    run.Key(SDLK_ESCAPE);
    EXPECT_EQ(e.FindByPath("Canvas/ControlsPage/Row1/Key")->GetComponent<Text>()->text, "E");
    // An arrow moves through the screens: no action gets it.
    ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ControlsPage/Row1"));
    run.Key(SDLK_UP);
    EXPECT_EQ(Message(e), "Up moves through the screens: choose another key");
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_ESCAPE);  // and the page's Back
    EXPECT_FALSE(e.FindByPath("Canvas/ControlsPage")->ActiveInHierarchy());
    EXPECT_TRUE(e.FindByPath("Canvas/MainMenuItems")->ActiveInHierarchy());
  }
  {
    // The next start keeps B; in the hunt B bites and Space does nothing, and the tutorial's
    // hint names B.
    test::HandsOnly run(Options(dir, "1"), file);
    ASSERT_TRUE(run.Start());
    Engine& e = run.Game();
    auto& hunt = *e.FindObjectOfType<GameplayHandlerScript>();
    run.Seconds(2);
    run.Key(SDLK_RETURN);
    run.Key(SDLK_RETURN);
    ASSERT_TRUE(hunt.isGameStart);
    run.Seconds(1.5f);
    GameObject* biteZone = hunt.Player->GetComponent<AnimalController>()->BiteZone;
    run.KeyDown(SDLK_SPACE);
    run.Frames(2);
    EXPECT_FALSE(biteZone->ActiveInHierarchy()) << "Space still bites";
    run.KeyUp(SDLK_SPACE);
    run.Seconds(0.5f);
    run.KeyDown(SDLK_b);
    run.Frames(2);
    EXPECT_TRUE(biteZone->ActiveInHierarchy()) << "B does not bite";
    run.KeyUp(SDLK_b);
    EXPECT_EQ(e.FindByPath("HUD/TutorialUI/Hint")->GetComponent<Text>()->text,
              "Tap Bite, or press B, to bite what is ahead.");
  }
  {
    test::HandsOnly run(Options(dir, "MainMenu"), file);
    ASSERT_TRUE(run.Start());
    run.Seconds(7);
    run.Key(SDLK_ESCAPE);
    ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/MainMenuItems/ControlsBtn"));
    ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ControlsPage/DefaultsBtn"));
    EXPECT_EQ(run.Mapper().Controls().Bindings(), ControlBindings{});
    EXPECT_NE(test::ReadFile(file).find("bite = Space, a\n"), std::string::npos) << test::ReadFile(file);
  }
}

TEST(ControlsFile, KeepsEveryBindingAndSetting) {
  test::TempDir dir;
  ControlBindings b;
  ASSERT_EQ(b.BindKey(ControlAction::Bite, SDLK_b), "");
  ASSERT_EQ(b.BindPad(ControlAction::Bite, SDL_CONTROLLER_BUTTON_Y), "");
  ASSERT_EQ(b.BindPad(ControlAction::CameraRight, SDL_CONTROLLER_BUTTON_GUIDE), "");
  b.SetTurnSpeed(2.25f);
  b.SetInvertVertical(true);
  b.Save(dir / "controls.txt");
  EXPECT_EQ(ControlBindings::Load(dir / "controls.txt"), b);
}

TEST(ControlsFile, AClashOrAScreenKeyIsRefusedWithAMessage) {
  ControlBindings b;
  EXPECT_EQ(b.BindKey(ControlAction::Bite, SDLK_e), "E is already Pick up");
  EXPECT_EQ(b.BindPad(ControlAction::Skill, SDL_CONTROLLER_BUTTON_A), "A is already Bite");
  EXPECT_EQ(b.BindKey(ControlAction::Run, SDLK_TAB), "Tab moves through the screens: choose another key");
  EXPECT_EQ(b, ControlBindings{});
  EXPECT_EQ(b.BindKey(ControlAction::Bite, SDLK_SPACE), "");  // its own key again
}

TEST(ControlsFile, ADamagedFileGivesTheDefaultsWithALogLine) {
  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case c : {Case{"bite = Space a\n", "no ','"}, Case{"bite Space, a\n", "no '='"},
                       Case{"jump = J, a\n", "unknown action"}, Case{"bite = NoSuchKey, a\n", "unknown key"},
                       Case{"bite = B, zz\n", "unknown pad button"}, Case{"turn-speed = 9\n", "turn speed out of range"},
                       Case{"invert-vertical = yes\n", "invert-vertical is not 0 or 1"},
                       Case{"bite = R, a\n", "two actions on one key or button"},
                       Case{"run = Return, leftshoulder\n", "a key that moves through the screens"},
                       Case{"\x01\xff\xfe garbage", "no '='"}}) {
    SCOPED_TRACE(c.text);
    test::TempDir dir;
    std::ofstream(dir / "controls.txt") << "# kept\nskill = R, y\n" << c.text;
    LogCapture log;
    const PlayerControls controls(dir / "controls.txt");
    EXPECT_EQ(controls.Bindings(), ControlBindings{});
    EXPECT_TRUE(log.Contains(std::string("controls: controls.txt is damaged (line 3: ") + c.why +
                             "); the default controls are used"))
        << (log.Lines().empty() ? "" : log.Lines().front());
  }
  // A missing file is the defaults, quietly.
  test::TempDir dir;
  LogCapture log;
  EXPECT_EQ(PlayerControls(dir / "controls.txt").Bindings(), ControlBindings{});
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace fh
