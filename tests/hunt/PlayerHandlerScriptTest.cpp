// The player's handler over a small hunt fixture (the real controller, the game's levels with
// their rules from the level table and plain objects, the wolf with its three model children,
// the tutorial overlay and the joystick): coins, pick-ups, zones, the model swap, the tutorial
// markers and their timelines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hunt/GameplayHandlerScript.h"
#include "hunt/BlackFade.h"
#include "hunt/PlayerHandlerScript.h"
#include "hunt/SimpleJoystick.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MinimapMarker.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "scenes/levels/LevelTable.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

// Plays hunt levels in a running engine and checks how the player's handler reacts to the
// colliders and button clicks it is given. StartLevel stores a level number, builds the scene
// through Build and steps one frame. The tests then call TriggerEntered, TriggerExited or
// PickBtnClicked directly, so no physics contact is needed. Run moves game time forward to reach
// the fades, the dialogs and the saved progress. Objects are looked up by child index, so the
// order in which Build creates them matters as much as what it creates.
constexpr float kDt = 1.0f / 60.0f;

class PlayerHandlerTest : public ::testing::Test {
 protected:
  // Each StartLevel makes a fresh store and engine, so one test may play several levels.
  std::unique_ptr<ProgressStore> storePtr;
  // Declared after the store so that it is destroyed first: members go in reverse order, and the
  // engine is built over *storePtr.
  std::unique_ptr<Engine> enginePtr;
  // These pointers borrow objects that belong to the current engine. StartLevel resets that engine
  // and Build fills them again, so a copy taken before a StartLevel must not be used after it.
  GameplayHandlerScript* c = nullptr;
  PlayerHandlerScript* p = nullptr;
  BlackFade* fade = nullptr;
  SimpleJoystick* stick = nullptr;
  GameObject* wolf = nullptr;
  GameObject* things = nullptr;  // the tagged objects the tests touch
  // Set it before StartLevel, because Build calls it as its last step. It edits c->Rules, which
  // holds copies of the rows, so kHuntLevels itself stays unchanged for the other tests.
  std::function<void(std::vector<LevelRules>&)> editRules;  // applied to the table's rows

  GameObject* Obj(Engine& e, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = e.CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }

  // Creation order fixes the child indexes that the assertions use, so a new object goes after its
  // existing siblings, not between them.
  void Build(Engine& e) {
    c = Obj(e, "Controller")->AddComponent<GameplayHandlerScript>();
    c->ObjectiveDialog = Obj(e, "Objective");
    c->GameplayButtons = Obj(e, "Buttons");
    c->btns = Obj(e, "btns", c->GameplayButtons);
    c->CompleteDialog = Obj(e, "Complete", nullptr, false);
    c->CompleteSplash = Obj(e, "CompleteSplash", nullptr, false);
    c->CompleteSound = Obj(e, "CompleteSound")->AddComponent<SoundSource>("complete");
    c->CoinSound = Obj(e, "CoinSound")->AddComponent<SoundSource>("coin");
    c->TutorialUI = Obj(e, "TutorialUI", nullptr, false);
    for (int i = 0; i < 5; ++i) Obj(e, "Line" + std::to_string(i), c->TutorialUI)->AddComponent<Text>("step");

    wolf = Obj(e, "Player");
    c->Player = wolf;
    // The wolf's children are numbered from here: 0 Coat, 1 Collar, 2 JumpModel, 3 Jaw, 4
    // FamilyPose. The jump swap hides 0 and 1 and shows 2, and the carried props hang under 3.
    Obj(e, "Coat", wolf);
    Obj(e, "Collar", wolf);
    Obj(e, "JumpModel", wolf, false);
    Obj(e, "Jaw", wolf);
    Obj(e, "FamilyPose", wolf);
    p = wolf->AddComponent<PlayerHandlerScript>();
    p->Handler = c;
    p->PickBtn = Obj(e, "PickBtn", c->GameplayButtons, false);
    p->GhostinJaw = Obj(e, "GhostinJaw", wolf->Child(3), false);
    p->PlantinJaw = Obj(e, "PlantinJaw", wolf->Child(3), false);
    p->BlackImg = Obj(e, "BlackImg", nullptr, false);
    p->BlackImg->AddComponent<Image>(Color::Rgb(0, 0, 0));
    fade = p->BlackImg->AddComponent<BlackFade>();
    p->FadeText = Obj(e, "FadeText", p->BlackImg)->AddComponent<Text>();

    GameObject* stickObject = Obj(e, "Stick");
    stick = stickObject->AddComponent<SimpleJoystick>();
    // Walks over the addresses of the two Image fields, so one loop body can create an object for
    // each and store the new Image back into the joystick.
    for (Image** image : {&stick->JoystickBase, &stick->Stick}) {
      GameObject* o = Obj(e, "Image", stickObject);
      o->AddComponent<RectTransform>();
      *image = o->AddComponent<Image>();
    }
    // Starts at child 0, which lets the JumpStop test see it move to child 2.
    stick->PlayerAnimator = wolf->Child(0);

    c->LevelsObject = Obj(e, "Levels");
    GameObject* poses = Obj(e, "PlayerPos");
    // Level n ends up at index n - 1 in Rules, in PlayerPos and among the children of Levels:
    // level 5 is rules[4].
    for (int n = 1; n <= kHuntLevelCount; ++n) {
      c->Rules.push_back(kHuntLevels[n - 1].rules);
      c->PlayerPos.push_back(Obj(e, "Pos" + std::to_string(n), poses));
      // Levels start hidden. Each has the children 0 Intro, 1 Targets, 2 Extra2, 3 Extra3 and 4
      // Den, and tests reach the targets as Child(1) and the den as Child(4).
      GameObject* level = Obj(e, "Level" + std::to_string(n), c->LevelsObject, false);
      Obj(e, "Intro", level);
      GameObject* targets = Obj(e, "Targets", level, false);
      // Target 0 starts switched on and the other two off, which leaves something for the tutorial
      // markers to reveal.
      for (int t = 0; t < 3; ++t) Obj(e, "Target" + std::to_string(t), targets, t == 0);
      Obj(e, "Extra2", level);
      Obj(e, "Extra3", level);
      GameObject* den = Obj(e, "Den", level, false);
      Obj(e, "Mound", den);
      // Switched off in its own right, besides being under a hidden den, so opening the den takes
      // two activations.
      Obj(e, "Zone", den, false);
    }
    things = Obj(e, "Things");
    if (editRules) editRules(c->Rules);
  }

  ProgressStore& Store() { return *storePtr; }
  Engine& TheEngine() { return *enginePtr; }

  // The old engine goes before its store is replaced, since it was built over that store. The
  // level number is written before the new engine exists, so it is in place when the scene is
  // built. The closing step means a test begins one frame into the scene.
  void StartLevel(int level) {
    enginePtr.reset();
    storePtr = std::make_unique<ProgressStore>();
    storePtr->SetInt("CurrentLevel", level);
    enginePtr = std::make_unique<Engine>(*storePtr, 3);
    enginePtr->AddScene("Gameplay", [this](Engine& e) { Build(e); });
    enginePtr->StartScene(0);
    enginePtr->Step(kDt);
  }
  void Run(float seconds) {
    test::RunFrames(*enginePtr, seconds, kDt);
  }
  // A trigger volume with a tag (and a name) that the tests hand to the handler.
  Collider& Thing(const std::string& tag, const std::string& name = "thing") {
    // Creating the volume touches nothing by itself; the handler hears of it when the test passes
    // it to TriggerEntered. The tag selects coins, pick-ups and zones, while the name matters for
    // the tutorial markers.
    GameObject* o = enginePtr->CreateObject(name, things);
    o->SetTag(tag);
    return *o->AddComponent<SphereCollider>(1.0f);
  }
  GameObject* Level() const { return c->CL; }
};

// ---- Opening fade ------------------------------------------------------------------------------

TEST_F(PlayerHandlerTest, TheHuntOpensFromBlackForTwoSeconds) {
  StartLevel(5);
  EXPECT_TRUE(p->BlackImg->ActiveSelf());
  // With the frame from StartLevel this is about 1.92 s, just short of the two seconds; the next
  // 0.2 s carries it to about 2.12 s.
  Run(1.9f);
  EXPECT_TRUE(p->BlackImg->ActiveSelf());
  Run(0.2f);
  EXPECT_FALSE(p->BlackImg->ActiveSelf());
}

// ---- Coins -------------------------------------------------------------------------------------

TEST_F(PlayerHandlerTest, CoinsCompleteLevelTwoAtTheSecondAndLevelSevenAtTheTenth) {
  struct Case {
    int level;
    int coinsToComplete;  // 0: coins never complete this level
  };
  for (const Case& k : {Case{2, 2}, Case{7, 10}, Case{5, 0}}) {
    SCOPED_TRACE("level " + std::to_string(k.level));
    StartLevel(k.level);
    Run(2.5f);  // past the opening fade
    LogCapture log;
    // For a level without a coin goal, 12 makes the loop hand over 11 coins, more than the highest
    // real goal of 10, and completion must still not start.
    const int goal = k.coinsToComplete ? k.coinsToComplete : 12;
    // Stops one coin short of the goal: one coin on level 2, nine on level 7.
    for (int i = 1; i < goal; ++i) {
      Collider& coin = Thing("Coin");
      p->TriggerEntered(coin);
      EXPECT_FALSE(coin.Object().ActiveSelf());
    }
    EXPECT_EQ(p->coincount, goal - 1);
    EXPECT_EQ(c->CoinSound->PlayCount(), goal - 1);
    EXPECT_FALSE(p->BlackImg->ActiveSelf());
    EXPECT_FALSE(log.Contains("Abc"));
    if (!k.coinsToComplete) continue;

    p->TriggerEntered(Thing("Coin"));
    // This log line marks the start of the completion, and it appears within the same call as the
    // last coin, with no frame stepped.
    EXPECT_TRUE(log.Contains("Abc"));
    EXPECT_TRUE(p->BlackImg->ActiveSelf());
    EXPECT_FALSE(c->GameplayButtons->ActiveSelf());
    // Past the goal: the coin counts and sounds, the completion is not started again.
    p->TriggerEntered(Thing("Coin"));
    EXPECT_EQ(p->coincount, goal + 1);
    // Just past the five seconds from the goal coin to the dialog. A completion started twice
    // would show up as a second play of the sound below.
    Run(5.1f);
    EXPECT_TRUE(c->CompleteDialog->ActiveSelf());
    EXPECT_EQ(c->CompleteSound->PlayCount(), 1);
    EXPECT_EQ(Store().GetInt("CurrentLevel", 0), k.level + 1);
  }
}

// Follows the completion from the moment the zone is entered: the sound at 1 s, the splash in
// place of the black image at 2 s, the dialog at 5 s. The samples lie 0.05 s, or three frames,
// from those moments.
TEST_F(PlayerHandlerTest, CompleteZoneTimeline) {
  StartLevel(6);
  Run(2.5f);
  Collider& zone = Thing("Complete");
  p->TriggerEntered(zone);
  EXPECT_FALSE(zone.Object().ActiveSelf());
  EXPECT_TRUE(p->BlackImg->ActiveSelf());
  EXPECT_FALSE(c->GameplayButtons->ActiveSelf());
  const double t0 = TheEngine().GameTime();
  // Steps to an absolute offset from t0, so rounding in one wait does not add to the next. The
  // 1e-6 keeps a clock that lands a hair below the target from costing an extra frame.
  auto at = [&](double s) {
    while (TheEngine().GameTime() < t0 + s - 1e-6) TheEngine().Step(kDt);
  };
  at(0.95);
  EXPECT_EQ(c->CompleteSound->PlayCount(), 0);
  at(1.05);
  EXPECT_EQ(c->CompleteSound->PlayCount(), 1);  // Comp
  EXPECT_TRUE(p->BlackImg->ActiveSelf());
  at(2.05);
  EXPECT_FALSE(p->BlackImg->ActiveSelf());
  EXPECT_TRUE(c->CompleteSplash->ActiveSelf());  // Final
  at(4.95);
  EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
  at(5.05);
  EXPECT_TRUE(c->CompleteDialog->ActiveSelf());  // the controller's GameComplete
}

TEST_F(PlayerHandlerTest, JumpStopSwapsTheWolfsModelUnderAFadeWithALine) {
  StartLevel(3);
  EXPECT_FLOAT_EQ(fade->Darkness(), 1.0f) << "the hunt opens from full black";
  // The opening fade uses the same black image, so it has to be over before the zone's own fade
  // can be told apart from it.
  Run(2.5f);
  Collider& zone = Thing("JumpStop");
  p->TriggerEntered(zone);
  EXPECT_FALSE(zone.Object().ActiveSelf());
  EXPECT_TRUE(p->BlackImg->ActiveSelf());
  EXPECT_EQ(p->FadeText->GetText(), "Your wolf leaps across the stream...");
  Run(0.1f);
  EXPECT_GT(fade->Darkness(), 0.0f);
  EXPECT_LT(fade->Darkness(), 1.0f) << "it darkens, not cuts to black";
  // About 0.95 s after the zone: fully dark, with the old model still shown. The swap at 1 s is
  // therefore hidden from the player.
  Run(0.85f);
  EXPECT_FLOAT_EQ(fade->Darkness(), 1.0f) << "black when the model is swapped";
  EXPECT_TRUE(wolf->Child(0)->ActiveSelf());
  Run(0.1f);
  EXPECT_FALSE(wolf->Child(0)->ActiveSelf());
  EXPECT_FALSE(wolf->Child(1)->ActiveSelf());
  EXPECT_TRUE(wolf->Child(2)->ActiveSelf());
  // The joystick has to follow the swap, or it would keep pointing at child 0, which is now
  // hidden.
  EXPECT_EQ(stick->PlayerAnimator, wolf->Child(2));
  EXPECT_TRUE(p->BlackImg->ActiveSelf());
  // About 1.65 s in, on the way from full black at 1 s to the overlay's end at 2 s.
  Run(0.6f);
  EXPECT_LT(fade->Darkness(), 0.6f) << "clearing again before it goes";
  Run(0.4f);
  EXPECT_FALSE(p->BlackImg->ActiveSelf());
  // The overlay is shared with the completion fade, so the line must not stay behind and show up
  // there.
  EXPECT_EQ(p->FadeText->GetText(), "");
}

// ---- Pick-ups ----------------------------------------------------------------------------------

TEST_F(PlayerHandlerTest, PowerOnLevelThreeCompletesAndUnlocksTheSecondSkill) {
  StartLevel(3);
  Run(2.5f);
  p->PickBtnClicked();  // nothing in reach: nothing at all
  EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
  EXPECT_EQ(Store().GetInt("SkillLocked2", 0), 0);

  Collider& power = Thing("power");
  p->TriggerEntered(power);
  EXPECT_TRUE(p->PickBtn->ActiveSelf());
  p->PickBtnClicked();
  p->PickBtnClicked();  // a second click in the same frame takes nothing more
  EXPECT_FALSE(power.Object().ActiveSelf());
  EXPECT_TRUE(c->CompleteSplash->ActiveSelf());  // Final at once, with no kills
  EXPECT_EQ(Store().GetInt("SkillLocked2", 0), 1);
  // The dialog follows the splash by 3 s, the same gap as between 2 s and 5 s in the zone
  // timeline. The two waits check 2.9 s and 3.1 s.
  Run(2.9f);
  EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
  Run(0.2f);
  EXPECT_TRUE(c->CompleteDialog->ActiveSelf());
  EXPECT_EQ(Store().GetInt("CurrentLevel", 0), 4);
}

TEST_F(PlayerHandlerTest, APowerPickedAfterTheHuntFailedChangesNothing) {
  StartLevel(3);
  Run(2.5f);
  c->ObjectiveOkBtnClicked();
  // Stamina below zero makes the hunt fail within the next frames. The ASSERT after the wait makes
  // sure of that, since the rest of the test means nothing in a hunt that is still running.
  c->stamina = -1.0f;
  Run(0.1f);
  ASSERT_TRUE(c->HuntEnded());
  p->TriggerEntered(Thing("power"));
  p->PickBtnClicked();
  // Longer than the 3 s from splash to dialog, so a completion wrongly started by the pick-up
  // would have shown itself and moved the stored level on.
  Run(4.0f);
  EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
  EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
  EXPECT_EQ(Store().GetInt("SkillLocked2", 0), 0);
  EXPECT_EQ(Store().GetInt("CurrentLevel", 0), 3);
}

TEST_F(PlayerHandlerTest, TheThirdGhostOnLevelFourRevealsChildFourAndItsChildOne) {
  StartLevel(4);
  Run(2.5f);
  GameObject* den = Level()->Child(4);
  // The den stays shut for ghosts 1 and 2 and opens with the third. The fourth shows that counting
  // goes on and that the den stays open.
  for (int n = 1; n <= 4; ++n) {
    Collider& ghost = Thing("Ghost");
    p->TriggerEntered(ghost);
    EXPECT_TRUE(p->PickBtn->ActiveSelf());
    p->PickBtnClicked();
    EXPECT_FALSE(ghost.Object().ActiveSelf());
    // A click hides the button again, so each ghost has to bring it back by entering.
    EXPECT_FALSE(p->PickBtn->ActiveSelf());
    EXPECT_TRUE(p->GhostinJaw->ActiveSelf());
    EXPECT_EQ(p->GhostPickCount, n);
    EXPECT_EQ(den->ActiveSelf(), n >= 3) << "ghost " << n;
    EXPECT_EQ(den->Child(1)->ActiveSelf(), n >= 3) << "ghost " << n;
  }
}

TEST_F(PlayerHandlerTest, ALevelPlaysByItsRowNotByItsNumber) {
  // Level 5 made a den level that two ghosts open and three coins complete.
  editRules = [](std::vector<LevelRules>& rules) {
    // Index 4 is level 5. The members not named here take their defaults, so nothing of the
    // table's own row for that level remains.
    rules[4] = LevelRules{.objective = LevelObjective::Den, .coinsToComplete = 3, .ghostsToReveal = 2};
  };
  StartLevel(5);
  Run(2.5f);
  GameObject* den = Level()->Child(4);
  for (int n = 1; n <= 2; ++n) {
    // Checked before each pick-up, so the den is seen shut at zero and at one ghost, then open
    // after the second.
    EXPECT_FALSE(den->ActiveSelf()) << "ghost " << n;
    p->TriggerEntered(Thing("Ghost"));
    p->PickBtnClicked();
  }
  EXPECT_TRUE(den->ActiveSelf());
  LogCapture log;
  for (int n = 1; n <= 3; ++n) {
    EXPECT_FALSE(log.Contains("Abc")) << "coin " << n;
    p->TriggerEntered(Thing("Coin"));
  }
  EXPECT_TRUE(log.Contains("Abc"));
  EXPECT_TRUE(p->BlackImg->ActiveSelf());
}

// The row decides, not the number: level 5 as the table has it leaves the ghost lying, while the
// edited row in the test above lets the same level take two.
TEST_F(PlayerHandlerTest, GhostsAreOnlyCarriedOnLevelFour) {
  StartLevel(5);
  Collider& ghost = Thing("Ghost");
  p->TriggerEntered(ghost);
  p->PickBtnClicked();
  EXPECT_TRUE(ghost.Object().ActiveSelf());
  EXPECT_FALSE(p->GhostinJaw->ActiveSelf());
  EXPECT_EQ(p->GhostPickCount, 0);
}

TEST_F(PlayerHandlerTest, OneClickTakesAGhostAndAPlantInReachAndLeavingEitherHidesTheButton) {
  StartLevel(4);
  Collider& ghost = Thing("Ghost");
  Collider& plant = Thing("Plant");
  auto* marker = plant.Object().AddComponent<MinimapMarker>();
  // The handler remembers the ghost and the plant in separate fields, which is how a single click
  // can take both. Leaving one clears its own field and leaves the other set.
  p->TriggerEntered(ghost);
  p->TriggerEntered(plant);
  p->TriggerExited(ghost);  // the plant is still in reach, yet the button goes
  EXPECT_FALSE(p->PickBtn->ActiveSelf());
  EXPECT_EQ(p->Ghost, nullptr);
  EXPECT_EQ(p->Plant, &plant.Object());

  // Brings back the button that the ghost's exit hid. The plant does not enter again; it is still
  // remembered from its first entry.
  p->TriggerEntered(ghost);
  EXPECT_TRUE(p->PickBtn->ActiveSelf());
  p->PickBtnClicked();
  EXPECT_FALSE(ghost.Object().ActiveSelf());
  EXPECT_FALSE(plant.Object().ActiveSelf());
  EXPECT_TRUE(p->GhostinJaw->ActiveSelf());
  EXPECT_TRUE(p->PlantinJaw->ActiveSelf());
  EXPECT_FALSE(marker->IsActive());
  EXPECT_FALSE(p->PickBtn->ActiveSelf());
}

TEST_F(PlayerHandlerTest, ThePickButtonWithNothingInReachDoesNothing) {
  // Levels 3 and 4 are included because a click there does have effects once a power, a ghost or a
  // plant is in reach.
  for (int level : {3, 4, 6}) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartLevel(level);
    p->PickBtnClicked();
    EXPECT_FALSE(p->GhostinJaw->ActiveSelf());
    EXPECT_FALSE(p->PlantinJaw->ActiveSelf());
    EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
    EXPECT_EQ(p->GhostPickCount, 0);
    EXPECT_EQ(Store().GetInt("SkillLocked2", 0), 0);
  }
}

// ---- Tutorial ----------------------------------------------------------------------------------

TEST_F(PlayerHandlerTest, TutorialMarkersOneAndTwoRevealTheNextTargets) {
  StartLevel(1);
  c->ObjectiveOkBtnClicked();
  GameObject* targets = Level()->Child(1);
  // Tutorial markers are recognised by object name, so the tag here stays a neutral "Untagged".
  Collider& one = Thing("Untagged", "1");
  p->TriggerEntered(one);
  EXPECT_FALSE(one.Object().ActiveSelf());
  EXPECT_TRUE(targets->Child(1)->ActiveSelf());
  EXPECT_FALSE(targets->Child(2)->ActiveSelf());
  p->TriggerEntered(Thing("Untagged", "2"));
  EXPECT_TRUE(targets->Child(2)->ActiveSelf());
}

TEST_F(PlayerHandlerTest, TutorialMarkersThreeAndFourEndTheTutorialAtOnceAfterTheirDelay) {
  struct Case {
    const char* name;
    int label;     // child of TutorialUI whose text changes
    float delay;   // seconds to the complete dialog
  };
  for (const Case& k : {Case{"3", 2, 1.0f}, Case{"4", 4, 2.0f}}) {
    SCOPED_TRACE(std::string("marker ") + k.name);
    StartLevel(1);
    c->ObjectiveOkBtnClicked();
    GameObject* marker = TheEngine().CreateObject(k.name);
    p->TriggerEntered(*marker->AddComponent<SphereCollider>(1.0f));
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(c->TutorialUI->Child(k.label)->GetComponent<Text>()->GetText(), "Tutorial Complete.");
    // 6 - label picks the other of the two lines, 4 for 2 and 2 for 4, to show that a marker
    // rewrites its own line and leaves that one alone.
    EXPECT_EQ(c->TutorialUI->Child(6 - k.label)->GetComponent<Text>()->GetText(), "step");
    // Stops 0.05 s before the delay ends, and the next wait goes 0.05 s beyond it.
    Run(k.delay - 0.05f);
    EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(c->CompleteDialog->ActiveSelf());   // no sound, no splash on the way
    EXPECT_FALSE(c->TutorialUI->ActiveSelf());
    EXPECT_EQ(c->CompleteSound->PlayCount(), 0);
    EXPECT_EQ(Store().GetInt("CurrentLevel", 0), 2);
  }
}

TEST_F(PlayerHandlerTest, MarkerNamesMeanNothingOutsideTheTutorial) {
  StartLevel(2);
  Collider& three = Thing("Untagged", "3");
  p->TriggerEntered(three);
  EXPECT_TRUE(three.Object().ActiveSelf());
  // Longer than the 2 s of marker "4", the slower of the two that end the tutorial, so a
  // completion started by mistake would be visible by now.
  Run(3.0f);
  EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
}

}  // namespace
}  // namespace fh
