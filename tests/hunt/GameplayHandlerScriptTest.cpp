// The hunt controller over a small fixture scene: the game's levels (their rules from the level
// table) with plain targets, the wolf and its start markers, the dialogs, labels, bars and
// sounds the controller drives.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Log.h"

#include <functional>
#include <string>
#include <vector>

#include "hunt/GameplayHandlerScript.h"
#include "hunt/ScreenShake.h"
#include "kinds/AnimalKinds.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "scenes/levels/LevelTable.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

// Builds the hunt scene by hand, wires its objects into the controller's fields, then calls the
// controller's button and event methods and steps time to see dialogs, labels, rewards and stored
// progress change. Settings that shape the scene, and stored values, have to be set before Start,
// because they are read while the scene is built or started. A test may start the scene several
// times: the store and the recorded events carry over, while Build points the fixture at the new
// objects. The timed checks step to just before and just after a delay, so both an early and a
// late call fail.
constexpr float kDt = 1.0f / 60.0f;

// Counts the controller's Move raises while its object is active.
class MoveCounter : public Behaviour {
  FH_BEHAVIOUR(MoveCounter)
 public:
  // Starts at 0 with every new scene, since Build adds a new counter.
  int ticks = 0;
  void Step() { ++ticks; }

 protected:
  // Move is shared by all controllers rather than held by one, so a listener that stayed on it
  // would outlive its scene; the removal below pairs with this.
  void Activated() override { GameplayHandlerScript::Move.Add<&MoveCounter::Step>(this); }
  void Deactivated() override { GameplayHandlerScript::Move.Remove<&MoveCounter::Step>(this); }
};

using Event = RecordingAnalytics::Event;

class HuntTest : public ::testing::Test {
 protected:
  // Declared before the engine that is built on it, so it is ready first and destroyed last.
  ProgressStore store;
  Engine engine{store, 11};
  RecordingAnalytics analytics;
  // A video ends when the test calls FinishVideo, which allows checks while it is still running.
  ScriptedAdvertising ads;

  // Becomes the level's kill target. Change it before Start, as Build reads it.
  int targetsPerLevel = 3;
  bool withRules = true;  // the scene hands the controller the level table's rows
  std::function<void(GameplayHandlerScript&)> tweak;  // applied after the fixture's wiring

  GameplayHandlerScript* c = nullptr;
  MoveCounter* animal = nullptr;
  OrbitCamera* orbit = nullptr;
  ScreenShake* shake = nullptr;
  SoundSource* music = nullptr;

  void SetUp() override {
    engine.Services().Set<AnalyticsService>(&analytics);
    engine.Services().Set<AdvertisingService>(&ads);
    // Scene 0 is an empty main menu and scene 1 the hunt; Start relies on this order.
    engine.AddScene("MainMenu", [](Engine&) {});
    engine.AddScene("Gameplay", [this](Engine& e) { Build(e); });
  }

  // Lets one call create an object in the state the controller should find it, shown or hidden.
  GameObject* Obj(Engine& e, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = e.CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }
  Text* Label(Engine& e, const std::string& name) { return Obj(e, name)->AddComponent<Text>(); }
  Image* Fill(Engine& e, const std::string& name) { return Obj(e, name)->AddComponent<Image>(); }
  // The object's name doubles as the clip name.
  SoundSource* Sound(Engine& e, const std::string& name) { return Obj(e, name)->AddComponent<SoundSource>(name); }

  // Runs again whenever the hunt scene starts, a restart from within the game included, and
  // overwrites c and the other pointers. Pointers a test copied earlier then belong to the old
  // scene.
  void Build(Engine& e) {
    c = Obj(e, "Controller")->AddComponent<GameplayHandlerScript>();
    c->PauseDialog = Obj(e, "Pause", nullptr, false);
    c->CompleteDialog = Obj(e, "Complete", nullptr, false);
    c->FailDialog = Obj(e, "Fail", nullptr, false);
    c->ObjectiveDialog = Obj(e, "Objective");
    // Left shown on purpose: the controller has to hide these until the objective is confirmed.
    c->GameplayButtons = Obj(e, "Buttons");
    c->cam = Obj(e, "Minimap", nullptr, false);
    c->DamageEffect = Obj(e, "Damage", nullptr, false);
    c->NextBtn = Obj(e, "Next", nullptr, false);
    // A child of the dialog, so it appears with it, while ActiveSelf still reports the button's
    // own state.
    c->VideoButton = Obj(e, "Video", c->CompleteDialog);
    c->CompleteSplash = Obj(e, "CompleteSplash", nullptr, false);
    c->FailSplash = Obj(e, "FailSplash", nullptr, false);
    c->FailReasonText = Label(e, "FailReason");
    c->Family = Obj(e, "Family", nullptr, false);
    // The names must match those looked up just below, where a missing object would be
    // dereferenced.
    for (const char* n : {"HealthText", "StaminaText", "ExpText", "Kills", "Cash", "Diamond", "ObjectiveText", "Coins",
                          "StaminaReward", "KillsReward", "Total", "Unlocked"})
      Label(e, n);
    auto text = [&](const char* n) { return e.FindByPath(n)->GetComponent<Text>(); };
    c->HealthText = text("HealthText");
    c->StaminaText = text("StaminaText");
    c->ExpereienceText = text("ExpText");
    c->TargetCount = text("Kills");
    c->CashText = text("Cash");
    c->DiamondText = text("Diamond");
    c->ObjectiveText = text("ObjectiveText");
    c->CoinsRewardText = text("Coins");
    c->StaminaRewardText = text("StaminaReward");
    c->KilsRewardText = text("KillsReward");
    c->TotalRewardText = text("Total");
    c->UnlockedText = text("Unlocked");
    c->HealthBar = Fill(e, "HealthBar");
    c->StaminaBar = Fill(e, "StaminaBar");
    c->ExpereinceBar = Fill(e, "ExpBar");
    c->CompleteSound = Sound(e, "complete");
    c->FailSound = Sound(e, "fail");
    // The table holds a pointer to the controller field for each kind's sound; a kind without an
    // attack sound has a null one and is skipped.
    for (const AnimalKind& k : kAnimalKinds)
      if (k.attackSound.field) c->*k.attackSound.field = Sound(e, std::string(k.attackSound.name));
    c->GPSound = music = Sound(e, "music");
    c->ManinCamera = Obj(e, "Camera")->AddComponent<Camera>();
    orbit = c->ManinCamera->Object().AddComponent<OrbitCamera>();
    shake = c->ManinCamera->Object().AddComponent<ScreenShake>();
    c->ShakeTarget = &c->ManinCamera->Object();

    c->Player = Obj(e, "Player");
    // Five children, because the controller places the family at child 4.
    for (int i = 0; i < 5; ++i) Obj(e, "Part" + std::to_string(i), c->Player);
    // Set aside from the wolf, so that standing at this child can be told from standing at the
    // wolf.
    c->Player->Child(4)->SetLocalPosition({2.0f, 0.0f, 0.0f});
    orbit->target = c->Player;

    c->LevelsObject = Obj(e, "Levels");
    GameObject* markers = Obj(e, "PlayerPos");
    // Level numbers count from 1 and the table from 0, so level 4 takes kHuntLevels[3].
    for (int n = 1; n <= kHuntLevelCount; ++n) {
      if (withRules) c->Rules.push_back(kHuntLevels[n - 1].rules);
      c->Objectives.push_back("objective " + std::to_string(n));
      GameObject* marker = Obj(e, "Pos" + std::to_string(n), markers);
      // Position and turn both encode the level: level 6 has its marker at x = 60, turned 180
      // degrees. A wolf on the wrong marker is easy to spot.
      marker->SetPosition({10.0f * n, 0.0f, 5.0f});
      marker->SetLocalEulerAngles({0.0f, 30.0f * n, 0.0f});
      c->PlayerPos.push_back(marker);
      // Hidden at first, so a level seen active was shown by the controller.
      GameObject* level = Obj(e, "Level" + std::to_string(n), c->LevelsObject, false);
      // The intro has to be child 0 and the targets child 1, because the controller switches
      // between them by position.
      Obj(e, "Intro", level);
      GameObject* targets = Obj(e, "Targets", level, false);
      for (int t = 0; t < targetsPerLevel; ++t) {
        GameObject* target = Obj(e, "Target" + std::to_string(t), targets);
        GameObject* first = Obj(e, "First", target, false);
        for (int k = 0; k < 3; ++k) Obj(e, "Mark" + std::to_string(k), first, false);
      }
    }
    // Stands outside the levels, so its ticks do not depend on which level is shown.
    animal = Obj(e, "Animal")->AddComponent<MoveCounter>();
    // Comes last so that a test's changes win over the wiring above.
    if (tweak) tweak(*c);
  }

  // The step gives the controller its first frame, where it reads the store and fills the labels.
  void Start() {
    engine.StartScene(1);
    engine.Step(kDt);
  }
  // The level has to be stored first, because the controller reads it as the scene starts.
  void StartLevel(int level) {
    store.SetInt("CurrentLevel", level);
    Start();
  }
  void Run(float seconds) {
    test::RunFrames(engine, seconds, kDt);
  }
  std::string TextOf(Text* t) const { return t->GetText(); }
  // Runs the rest of a completion from the final kill (5 s) and one more frame for the next button.
  void CompleteFromKill() {
    // Adds just the kills still missing, since completion needs the exact target: at 1 of 3 it
    // adds 2.
    c->UpdateKillCount(c->LevelWiseTotalKillCount - c->currentKillCount);
    Run(5.1f);
  }
  // Drops the start events, leaving what tells how a hunt ended. Events add up over several starts
  // unless a test clears them.
  std::vector<Event> EndEvents() const {
    std::vector<Event> out;
    for (const Event& ev : analytics.events)
      if (ev.status != ProgressionStatus::Start) out.push_back(ev);
    return out;
  }
};

TEST_F(HuntTest, FreshStoreStartsLevelOneWithFullBarsAndWaitsOnTheObjective) {
  Start();
  EXPECT_EQ(TextOf(c->HealthText), "100 / 100");
  EXPECT_EQ(TextOf(c->StaminaText), "100 / 100");
  EXPECT_EQ(TextOf(c->ExpereienceText), "0 / 1000");
  EXPECT_EQ(TextOf(c->CashText), "0");
  EXPECT_EQ(TextOf(c->DiamondText), "0");
  // Three targets under the level's second child make the total of 3.
  EXPECT_EQ(TextOf(c->TargetCount), "0 / 3");
  EXPECT_EQ(TextOf(c->ObjectiveText), "objective 1");
  EXPECT_FLOAT_EQ(c->HealthBar->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(c->StaminaBar->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(c->ExpereinceBar->FillAmount(), 0.0f);
  EXPECT_EQ(c->curentLevel, 1);
  EXPECT_FALSE(c->isGameStart);

  // Level 1 shown, the others hidden; the wolf on its marker; the orbit camera behind it.
  ASSERT_EQ(c->Levels.size(), static_cast<std::size_t>(kHuntLevelCount));
  EXPECT_EQ(c->CL, c->Levels[0]);
  for (int i = 0; i < kHuntLevelCount; ++i) EXPECT_EQ(c->Levels[i]->ActiveSelf(), i == 0) << i;
  EXPECT_FLOAT_EQ(c->Player->Position().x, 10.0f);
  EXPECT_NEAR(c->Player->EulerAngles().y, 30.0f, 1e-3);
  // Same angle as the marker, so the camera looks along the wolf's heading.
  EXPECT_NEAR(orbit->HorizontalAxis(), 30.0f, 1e-3);
  EXPECT_TRUE(c->ObjectiveDialog->ActiveSelf());
  EXPECT_FALSE(c->GameplayButtons->ActiveSelf());
  EXPECT_TRUE(music->Object().ActiveSelf());
  EXPECT_FALSE(c->Family->ActiveSelf());

  const LayerDistances& d = c->ManinCamera->LayerCullDistances();
  const float expected[] = {50, 300, 300, 100, 100, 50};
  // Layers 6 to 11 take the six listed distances in order, so layer 9 gets expected[3], 100. The
  // others must stay at 0.
  for (int i = 0; i < kLayerCount; ++i) EXPECT_FLOAT_EQ(d[i], i >= 6 && i <= 11 ? expected[i - 6] : 0.0f) << i;

  EXPECT_EQ(analytics.events, (std::vector<Event>{{ProgressionStatus::Start, "Start Level 1"}}));

  c->ObjectiveOkBtnClicked();
  EXPECT_TRUE(c->isGameStart);
  EXPECT_FALSE(c->ObjectiveDialog->ActiveSelf());
  EXPECT_TRUE(c->GameplayButtons->ActiveSelf());
  EXPECT_TRUE(c->cam->ActiveSelf());
  // Confirming swaps the level's two children: the intro goes and the targets appear.
  EXPECT_FALSE(c->CL->Child(0)->ActiveSelf());
  EXPECT_TRUE(c->CL->Child(1)->ActiveSelf());
}

TEST_F(HuntTest, StoredBalancesSoundOffAndTestModeAreReadAtTheStart) {
  store.SetInt("Cash", 420);
  store.SetInt("Diamond", 7);
  // A stored 1 means sound off, so the music object must end up hidden.
  store.SetInt("Sound", 1);
  store.SetInt("CurrentLevel", 2);
  store.SetInt("SelectedMode", 1);
  // The test level and mode differ from the stored 2 and 1, so the checks show that they win and
  // are also written back to the store.
  tweak = [](GameplayHandlerScript& g) {
    g.Testing = true;
    g.testLevel = 6;
    g.testMode = 3;
  };
  Start();
  EXPECT_EQ(TextOf(c->CashText), "420");
  EXPECT_EQ(TextOf(c->DiamondText), "7");
  EXPECT_FALSE(music->Object().ActiveSelf());
  EXPECT_EQ(store.GetInt("CurrentLevel"), 6);
  EXPECT_EQ(store.GetInt("SelectedMode"), 3);
  EXPECT_EQ(c->curentLevel, 6);
  EXPECT_EQ(c->currentMode, 3);
  EXPECT_EQ(c->CL, c->Levels[5]);
  EXPECT_EQ(TextOf(c->ObjectiveText), "objective 6");
  EXPECT_EQ(analytics.events.back(), (Event{ProgressionStatus::Start, "Start Level 6"}));
}

// The level played is clamped to the table while the stored number stays untouched, so 99 plays
// the last level and is still 99 afterwards.
TEST_F(HuntTest, StoredLevelOutsideTheLevelsPlaysTheNearestLevelAndKeepsTheStoredValue) {
  struct Case {
    int stored, plays;
  };
  constexpr int kLast = kHuntLevelCount;
  for (Case k : {Case{kLast + 1, kLast}, Case{99, kLast}, Case{0, 1}, Case{-4, 1}}) {
    SCOPED_TRACE(k.stored);
    analytics.events.clear();
    StartLevel(k.stored);
    EXPECT_EQ(c->curentLevel, k.plays);
    EXPECT_EQ(c->CL, c->Levels[k.plays - 1]);
    EXPECT_TRUE(c->CL->ActiveSelf());
    EXPECT_EQ(TextOf(c->ObjectiveText), "objective " + std::to_string(k.plays));
    EXPECT_FLOAT_EQ(c->Player->Position().x, 10.0f * k.plays);
    EXPECT_EQ(store.GetInt("CurrentLevel"), k.stored);
    EXPECT_EQ(analytics.events.back(), (Event{ProgressionStatus::Start, "Start Level " + std::to_string(k.plays)}));
  }
  // Completing the last level again from one past it leaves the store as it is and names it.
  store.SetInt("totalLevels", kLast);
  StartLevel(kLast + 1);
  c->ObjectiveOkBtnClicked();
  CompleteFromKill();
  // The level after the last one played is kLast + 1, the same number that was stored.
  EXPECT_EQ(store.GetInt("CurrentLevel"), kLast + 1);
  EXPECT_EQ(store.GetInt("totalLevels"), kLast);
  EXPECT_EQ(analytics.events.back(), (Event{ProgressionStatus::Complete, "Complete Level " + std::to_string(kLast)}));
}

TEST_F(HuntTest, WithoutLevelRulesTheHuntSaysSoAndPlaysLevelOneAsAPlainHunt) {
  withRules = false;
  LogCapture log;
  // Level four would show the family, so the hidden family further down confirms that its rules
  // are not in use.
  StartLevel(4);
  EXPECT_TRUE(log.Contains("the scene gave no level rules"));
  EXPECT_EQ(c->curentLevel, 1);
  EXPECT_EQ(c->CL, c->Levels[0]);
  c->ObjectiveOkBtnClicked();
  EXPECT_FALSE(c->Family->ActiveSelf());
  CompleteFromKill();
  EXPECT_TRUE(c->CompleteDialog->ActiveSelf());
}

// Values no play writes, edited into the save: read as the nearest sensible value, logged.
TEST_F(HuntTest, AnEditedHealthOrUnlockCountIsClampedWhereItIsRead) {
  // NaN, negative, zero and infinite health all have to fall back to the full 100.
  for (const float edited : {std::numeric_limits<float>::quiet_NaN(), -5.0f, 0.0f,
                             std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(edited);
    store.SetFloat("HealthGameplay", edited);
    // A new capture per value, so that a line from an earlier pass cannot satisfy the check.
    LogCapture log;
    Start();
    EXPECT_EQ(TextOf(c->HealthText), "100 / 100");
    EXPECT_FLOAT_EQ(c->HealthBar->FillAmount(), 1.0f);
    EXPECT_TRUE(log.Contains("HealthGameplay"));
  }
  store.SetInt("totalLevels", -3);
  Start();
  c->ObjectiveOkBtnClicked();
  // Opened just before the completion, which shows that the unlock count is read and reported
  // there. The hunt plays level one, so the count goes from -3 straight to 2.
  LogCapture log;
  CompleteFromKill();
  EXPECT_EQ(store.GetInt("totalLevels"), 2);
  EXPECT_TRUE(log.Contains("totalLevels -3"));
}

TEST_F(HuntTest, StaminaDrainsOnlyWhileTheHuntRunsAndNotWhilePaused) {
  Start();
  Run(5.0f);  // objective dialog up: no drain
  EXPECT_FLOAT_EQ(c->stamina, 100.0f);
  EXPECT_EQ(TextOf(c->StaminaText), "100 / 100");

  c->ObjectiveOkBtnClicked();
  Run(5.0f);
  // The drain is 0.1 a second, so five seconds take 0.5. The label cuts 99.5 down to 99, while the
  // bar keeps the fraction.
  EXPECT_NEAR(c->stamina, 99.5f, 0.01f);  // float sums of 0.1 / 60
  EXPECT_EQ(TextOf(c->StaminaText), "99 / 100");
  EXPECT_FLOAT_EQ(c->StaminaBar->FillAmount(), c->stamina / 100.0f);

  c->PauseBtnClicked();
  EXPECT_TRUE(c->PauseDialog->ActiveSelf());
  const float paused = c->stamina;
  // Pausing sets the time scale to 0, so these frames pass without any game time.
  Run(10.0f);
  EXPECT_FLOAT_EQ(c->stamina, paused);
  c->ResumeBtnClicked();
  EXPECT_FALSE(c->PauseDialog->ActiveSelf());
  Run(1.0f);
  EXPECT_LT(c->stamina, paused);

  // A kill's stamina shows as a float until the next frame's tick writes the integer form.
  c->stamina = 73.5f;
  // 73.5 + 5 gives 78.5. The next tick drains a little under 0.002 and rewrites the label as a
  // whole number, 78.
  c->AddStamina(5.0f);
  EXPECT_EQ(TextOf(c->StaminaText), "78.5 / 100");
  engine.Step(kDt);
  EXPECT_EQ(TextOf(c->StaminaText), "78 / 100");
  // About 78.5 + 50 would be 128.5, so the cap has to hold it at 100.
  c->AddStamina(50.0f);
  EXPECT_FLOAT_EQ(c->stamina, 100.0f);
}

TEST_F(HuntTest, StaminaBelowZeroFailsTheHuntOnTheNextFrameWithoutTheSplash) {
  Start();
  c->ObjectiveOkBtnClicked();
  // One frame drains 0.1 / 60, about 0.0017, which takes this to roughly -0.0007. That frame only
  // drains; the next one finds the value below 0 and fails the hunt.
  c->stamina = 0.001f;
  engine.Step(kDt);  // drains below 0
  EXPECT_FALSE(c->FailDialog->ActiveSelf());
  engine.Step(kDt);
  EXPECT_TRUE(c->FailDialog->ActiveSelf());
  EXPECT_FALSE(c->FailSplash->ActiveSelf());
  EXPECT_FALSE(c->isGameStart);
  EXPECT_EQ(c->FailSound->PlayCount(), 1);
  EXPECT_EQ(EndEvents(), (std::vector<Event>{{ProgressionStatus::Fail, "Fail Level 1"}}));
}

TEST_F(HuntTest, DamageFailsFourSecondsAfterHealthDropsBelowTwoAndThreeSecondsAfterAHitAtTwo) {
  // At 5 the blow takes health to 0 and the fail comes 4 s later. At 2 health is already at the
  // limit, so the blow takes nothing off and the delay is 3 s.
  struct Case {
    float health;        // before the failing hit
    float after;         // after it
    float failDelay;     // seconds from it to the fail dialog
  };
  for (Case k : {Case{5.0f, 0.0f, 4.0f}, Case{2.0f, 2.0f, 3.0f}}) {
    SCOPED_TRACE(k.health);
    analytics.events.clear();
    Start();
    c->ObjectiveOkBtnClicked();
    c->currenthealth = k.health;
    c->DamageCall(5.0f);
    EXPECT_FLOAT_EQ(c->currenthealth, k.after);
    EXPECT_TRUE(c->FailSplash->ActiveSelf());
    // Stops 0.1 s short of the dialog, and the next run ends 0.1 s past it.
    Run(k.failDelay - 0.1f);
    EXPECT_FALSE(c->FailDialog->ActiveSelf());
    Run(0.2f);
    EXPECT_TRUE(c->FailDialog->ActiveSelf());
    EXPECT_EQ(EndEvents(), (std::vector<Event>{{ProgressionStatus::Fail, "Fail Level 1"}}));
  }
}

TEST_F(HuntTest, AHitThatLeavesTwoDoesNotFailAndFlashesTheDamageEffect) {
  Start();
  c->ObjectiveOkBtnClicked();
  // 7 - 5 leaves exactly 2, the lowest health that survives a blow.
  c->currenthealth = 7.0f;
  c->DamageCall(5.0f);
  EXPECT_TRUE(shake->IsShaking()) << "a blow shakes the view";
  EXPECT_EQ(TextOf(c->HealthText), "2 / 100");
  EXPECT_FLOAT_EQ(c->HealthBar->FillAmount(), 0.02f);
  EXPECT_TRUE(c->DamageEffect->ActiveSelf());
  // The flash ends between 0.25 s and 0.35 s after the blow.
  Run(0.25f);
  EXPECT_TRUE(c->DamageEffect->ActiveSelf());
  Run(0.1f);
  EXPECT_FALSE(c->DamageEffect->ActiveSelf());
  EXPECT_FALSE(shake->IsShaking()) << "for a moment only";
  EXPECT_FALSE(c->FailSplash->ActiveSelf());
  // Longer than the longest fail delay of 4 s, so a fail scheduled by the blow would have shown by
  // now.
  Run(6.0f);
  EXPECT_FALSE(c->FailDialog->ActiveSelf());
  // A kill's health is capped at 100.
  c->AddHealth(20.0f);
  EXPECT_EQ(TextOf(c->HealthText), "22 / 100");
  c->AddHealth(500.0f);
  EXPECT_EQ(TextOf(c->HealthText), "100 / 100");
}

TEST_F(HuntTest, AHitPlaysTheAttackSoundOfTheRecordedAnimalOnly) {
  Start();
  c->ObjectiveOkBtnClicked();
  using Field = SoundSource* GameplayHandlerScript::*;
  // In the same order as the first seven cases below, which refer to it by index.
  const Field every[] = {&GameplayHandlerScript::BearAttackSound, &GameplayHandlerScript::DeerAttackSound,
                         &GameplayHandlerScript::FoxAttackSound,  &GameplayHandlerScript::PigAttackSound,
                         &GameplayHandlerScript::IbexAttackSound, &GameplayHandlerScript::SheepAttackSound,
                         &GameplayHandlerScript::MooseAttackSound};
  struct Case {
    const char* animal;
    Field sound;  // null: no sound
  };
  // Guards the member access in the loop, which would otherwise go through a null pointer.
  for (Field f : every) ASSERT_NE(c->*f, nullptr) << "the fixture gives every kind's row its attack sound";
  // The name must match exactly: the lower-case, empty and unknown names play nothing.
  for (Case k : {Case{"Bear", every[0]}, Case{"Deer", every[1]}, Case{"Fox", every[2]}, Case{"Pig", every[3]},
                 Case{"Ibex", every[4]}, Case{"Sheep", every[5]}, Case{"Moose", every[6]}, Case{"bear", nullptr},
                 Case{"", nullptr}, Case{"Rabbits", nullptr}}) {
    SCOPED_TRACE(k.animal);
    std::vector<int> before;
    // Play counts are never reset between cases, so each case compares against its own starting
    // counts.
    for (Field f : every) before.push_back((c->*f)->PlayCount());
    c->AttackingAnimal = k.animal;
    // Ten cases at 1 damage bring health from 100 to 90, far above the level where a blow ends the
    // hunt.
    c->DamageCall(1.0f);
    for (std::size_t i = 0; i < std::size(every); ++i)
      EXPECT_EQ((c->*every[i])->PlayCount() - before[i], every[i] == k.sound ? 1 : 0) << "sound " << i;
  }
}

// Every kind's sounds are fields the controller lists under their rows' names, so scripts and
// the inspector find them as the scene names them.
TEST(HuntControllerFields, EveryKindsSoundIsAListedField) {
  ProgressStore store;
  Engine e{store, 1};
  GameplayHandlerScript* c = nullptr;
  e.AddScene("S", [&](Engine& en) { c = en.CreateObject("C")->AddComponent<GameplayHandlerScript>(); });
  e.StartScene(0);
  for (const AnimalKind& k : kAnimalKinds)
    for (const AnimalSound& sound : {k.attackSound, k.dieSound}) {
      // A kind that lacks one of the two sounds has no field to look up.
      if (!sound.field) continue;
      SCOPED_TRACE(std::string(sound.name));
      const FieldInfo* field = c->Info().FindField(sound.name);
      ASSERT_NE(field, nullptr);
      auto* source = e.CreateObject(std::string(sound.name))->AddComponent<SoundSource>(std::string(sound.clip));
      // Written through the table's member pointer and then read through the field found by name;
      // getting the same object back proves that both mean the same member.
      c->*sound.field = source;
      EXPECT_EQ(field->read(*c).objects, std::vector<GameObject*>{&source->Object()}) << "the listed field is the row's";
    }
}

TEST_F(HuntTest, ExperienceAtTheTotalRaisesThePlayerLevelOnTheNextGainAndDropsThatGain) {
  store.SetFloat("Experience", 950.0f);
  Start();
  EXPECT_EQ(TextOf(c->ExpereienceText), "950 / 1000");
  // 950 + 50 reaches 1000 but does not yet raise the level, because the total is checked when the
  // next gain arrives.
  c->AddExperience(50.0f);
  EXPECT_EQ(TextOf(c->ExpereienceText), "1000 / 1000");
  EXPECT_FLOAT_EQ(c->ExpereinceBar->FillAmount(), 1.0f);
  EXPECT_EQ(store.GetInt("PlayerLevel", 1), 1);
  // This gain finds the bar full: the level goes from 1 to 2, experience returns to 0 and the 50
  // is lost, so the label reads 0 and not 50.
  c->AddExperience(50.0f);
  EXPECT_EQ(store.GetInt("PlayerLevel", 1), 2);
  EXPECT_EQ(TextOf(c->ExpereienceText), "0 / 1000");
  EXPECT_FLOAT_EQ(store.GetFloat("Experience", -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c->Experience, 0.0f);
}

// The same three kills are made on four levels, since reaching the target schedules Comp on some
// levels and not on others.
TEST_F(HuntTest, KillsCompleteOnlyAtTheExactTargetAndNeverOnLevelsTwoAndThree) {
  struct Case {
    int level;
    bool completes;
  };
  for (Case k : {Case{1, true}, Case{2, false}, Case{3, false}, Case{5, true}}) {
    SCOPED_TRACE(k.level);
    StartLevel(k.level);
    c->ObjectiveOkBtnClicked();
    c->UpdateKillCount(1);
    c->UpdateKillCount(1);
    // Two of three kills must schedule nothing.
    EXPECT_FALSE(c->IsInvoking(&GameplayHandlerScript::Comp));
    c->UpdateKillCount(1);
    EXPECT_EQ(TextOf(c->TargetCount), "3 / 3");
    EXPECT_EQ(c->IsInvoking(&GameplayHandlerScript::Comp), k.completes);
    // Long enough for Comp, due 1 s after the last kill, to have run and left the schedule.
    Run(1.1f);
    EXPECT_EQ(c->CompleteSound->PlayCount(), k.completes ? 1 : 0);
    // The count may pass the target, but 4 of 3 is not an exact match, so no second completion
    // starts.
    c->UpdateKillCount(1);  // past the target
    EXPECT_EQ(TextOf(c->TargetCount), "4 / 3");
    EXPECT_FALSE(c->IsInvoking(&GameplayHandlerScript::Comp));
  }
}

TEST_F(HuntTest, ALevelWithoutTargetsCompletesByItselfBeforeTheObjectiveIsConfirmed) {
  // The target is 0 and the count starts at 0, so the exact match is already met when the scene
  // starts.
  targetsPerLevel = 0;
  Start();
  EXPECT_EQ(TextOf(c->TargetCount), "0 / 0");
  Run(5.1f);
  EXPECT_TRUE(c->CompleteDialog->ActiveSelf());
  // The completion did not wait for the player, so both dialogs are up together.
  EXPECT_TRUE(c->ObjectiveDialog->ActiveSelf());
}

TEST_F(HuntTest, CompletionTimelinePaysRandomRewardsAndAdvancesTheLevel) {
  store.SetInt("Cash", 1000);
  Start();
  c->ObjectiveOkBtnClicked();
  c->UpdateKillCount(2);
  // Time passing after two of three kills must not count towards the completion; the clock starts
  // with the final kill.
  Run(2.0f);
  c->UpdateKillCount(1);  // the final kill, at t = 0
  // The runs from here add up to the five seconds: 0.95 + 0.1 + 1 + 2.85 + 0.1. Each event falls
  // between a run that stops just short of it and one that passes it.
  Run(0.95f);
  EXPECT_EQ(c->CompleteSound->PlayCount(), 0);
  Run(0.1f);  // 1 s: Comp
  EXPECT_EQ(c->CompleteSound->PlayCount(), 1);
  EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
  Run(1.0f);  // 2 s: Final
  EXPECT_TRUE(c->CompleteSplash->ActiveSelf());
  Run(2.85f);
  EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
  EXPECT_TRUE(c->isGameStart);  // still running until GameComplete
  Run(0.1f);  // 5 s: GameComplete
  EXPECT_TRUE(c->CompleteDialog->ActiveSelf());
  EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
  EXPECT_FALSE(c->isGameStart);
  engine.Step(kDt);  // the next button comes on the frame after
  EXPECT_TRUE(c->NextBtn->ActiveSelf());

  // The amounts are random, so the test checks ranges: stamina and coins each lie between 100 and
  // 199.
  EXPECT_GE(c->staminareward, 100);
  EXPECT_LT(c->staminareward, 200);
  EXPECT_GE(c->coinsreward, 100);
  EXPECT_LT(c->coinsreward, 200);
  // The kill reward is one random amount times the three kills: divisible by 3, and from 90 to 177
  // for 30 to 59 a kill.
  EXPECT_EQ(c->Killsreward % 3, 0);
  EXPECT_GE(c->Killsreward, 90);
  EXPECT_LT(c->Killsreward, 180);
  EXPECT_EQ(c->totalreward, c->staminareward + c->coinsreward + c->Killsreward);
  EXPECT_EQ(TextOf(c->StaminaRewardText), std::to_string(c->staminareward));
  EXPECT_EQ(TextOf(c->CoinsRewardText), std::to_string(c->coinsreward));
  EXPECT_EQ(TextOf(c->KilsRewardText), std::to_string(c->Killsreward));
  EXPECT_EQ(TextOf(c->TotalRewardText), std::to_string(c->totalreward));
  // The total is added to the 1000 already held rather than replacing it.
  EXPECT_EQ(store.GetInt("Cash"), 1000 + c->totalreward);
  // Kept during the hunt, the Cash label shows the balance once the hunt is over.
  EXPECT_EQ(TextOf(c->CashText), std::to_string(1000 + c->totalreward));
  EXPECT_EQ(store.GetInt("CurrentLevel"), 2);
  EXPECT_EQ(store.GetInt("totalLevels"), 2);
  EXPECT_EQ(store.GetInt("Level1Done"), 1);
  EXPECT_EQ(store.GetInt("Level2Done", 0), 0);
  EXPECT_EQ(TextOf(c->UnlockedText), "Level 2 is open now.");
  EXPECT_EQ(EndEvents(), (std::vector<Event>{{ProgressionStatus::Complete, "Complete Level 1"}}));

  // The next hunt (restart, or the next button) starts the stored level.
  c->RestartBtnClicked();
  // The steps let the scene change take effect and give the new controller its first frame. By
  // then Build has repointed c, so the checks below read the new hunt.
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_EQ(engine.ActiveSceneName(), "Gameplay");
  EXPECT_EQ(c->curentLevel, 2);
  EXPECT_EQ(analytics.events.back(), (Event{ProgressionStatus::Start, "Start Level 2"}));
}

TEST_F(HuntTest, CompletingTheLastLevelStoresOnePastItAndTheRestartGoesToTheMainMenu) {
  constexpr int kLast = kHuntLevelCount;
  // The count is already at its maximum, so finishing the last level must leave it there.
  store.SetInt("totalLevels", kLast);
  StartLevel(kLast);
  c->ObjectiveOkBtnClicked();
  // Adding no kills leaves the count at 0 of 3, so this must not start a completion.
  c->UpdateKillCount(0);
  CompleteFromKill();
  EXPECT_EQ(store.GetInt("CurrentLevel"), kLast + 1);
  EXPECT_EQ(store.GetInt("totalLevels"), kLast);
  EXPECT_EQ(store.GetInt("Level" + std::to_string(kLast) + "Done"), 1);
  EXPECT_EQ(TextOf(c->UnlockedText), "") << "nothing more opens after the last level";
  EXPECT_EQ(EndEvents(), (std::vector<Event>{{ProgressionStatus::Complete, "Complete Level " + std::to_string(kLast)}}));
  // The stored level is now one past the last, so there is no hunt to restart and the menu opens
  // instead.
  c->RestartBtnClicked();
  engine.Step(kDt);
  EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
}

TEST_F(HuntTest, ACompletionWithoutKillsPaysOnlyTheStaminaAndCoinRewards) {
  Start();
  c->ObjectiveOkBtnClicked();
  // Called directly, which skips the kills and the five-second run up to it.
  c->GameComplete();
  EXPECT_EQ(c->Killsreward, 0);
  // Two rewards of 100 to 199 each give at least 200 and at most 398.
  EXPECT_GE(store.GetInt("Cash"), 200);
  EXPECT_LE(store.GetInt("Cash"), 398);
}

// Goes through each way a video can turn out, no video, closed early and watched, and checks the
// cash after each step.
TEST_F(HuntTest, OneWatchedVideoPerCompletedHuntPaysTheRewardOnceMore) {
  Start();
  c->ObjectiveOkBtnClicked();
  c->GameComplete();
  const int total = c->totalreward;
  // What the completion itself paid; later payments are measured from here.
  const int paid = store.GetInt("Cash");

  ads.available = false;  // none to show: nothing happens
  c->VideoButtonClicked();
  EXPECT_EQ(ads.shownCount, 0);
  ads.available = true;

  ads.watchedToEnd = false;  // closed early: nothing, and the player may try again
  c->VideoButtonClicked();
  ads.FinishVideo();
  EXPECT_EQ(store.GetInt("Cash"), paid);
  ads.watchedToEnd = true;

  c->VideoButtonClicked();
  c->VideoButtonClicked();  // a second press while the first video runs starts no other
  // The video closed early was the first and this one is the second; the extra press added none.
  EXPECT_EQ(ads.shownCount, 2);
  EXPECT_EQ(store.GetInt("Cash"), paid);  // nothing until the video ends
  ads.FinishVideo();
  EXPECT_EQ(store.GetInt("Cash"), paid + total);
  // The label shows the reward twice over, while the cash gains just one more total on top of what
  // was paid.
  EXPECT_EQ(TextOf(c->TotalRewardText), std::to_string(2 * total));
  EXPECT_EQ(TextOf(c->CashText), std::to_string(paid + total));
  EXPECT_FALSE(c->VideoButton->ActiveSelf());

  // Paid once: no further video, and a repeated answer pays nothing.
  c->VideoButtonClicked();
  EXPECT_EQ(ads.shownCount, 2);
  // Delivers the answer by hand, as if the ad service had reported the same video again.
  c->CompleteMethod(true);
  EXPECT_EQ(store.GetInt("Cash"), paid + total);
}

TEST_F(HuntTest, AVideoEndingAfterTheHuntWasLeftPaysNothing) {
  Start();
  c->ObjectiveOkBtnClicked();
  c->GameComplete();
  const int paid = store.GetInt("Cash");
  c->VideoButtonClicked();
  // Leaves while the video is still running, so its answer arrives after the hunt's scene is gone.
  c->HomeBtnClicked();
  engine.Step(kDt);
  ASSERT_EQ(engine.ActiveSceneName(), "MainMenu");
  // The video counts as watched, so the unchanged cash comes from having left and not from closing
  // it early.
  ads.FinishVideo();
  EXPECT_EQ(store.GetInt("Cash"), paid);
}

TEST_F(HuntTest, AHuntEndsOnceWhicheverEndComesFirst) {
  // Failure first: a completion under way shows no dialog, advances nothing, pays nothing.
  Start();
  c->ObjectiveOkBtnClicked();
  c->UpdateKillCount(3);  // Comp at 1 s ... GameComplete at 5 s
  // Already under 2, so the blow takes the 3 s route, ahead of the completion at 5 s.
  c->currenthealth = 1.5f;
  c->DamageCall(5.0f);    // GameFail at 3 s
  // Passes both ends, so a completion that ignored the earlier failure would show here.
  Run(5.1f);
  EXPECT_TRUE(c->FailDialog->ActiveSelf());
  EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
  EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
  EXPECT_EQ(c->CompleteSound->PlayCount(), 1);  // the steps on the way still ran
  // The key was not written, so the default comes back; a completion would have stored 2.
  EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store.GetInt("Cash"), 0);
  EXPECT_EQ(EndEvents(), (std::vector<Event>{{ProgressionStatus::Fail, "Fail Level 1"}}));

  // Completion first: a second completion, a failure and FinalFail change nothing.
  analytics.events.clear();
  Start();
  c->ObjectiveOkBtnClicked();
  c->GameComplete();
  const int cash = store.GetInt("Cash");
  // Takes health far below 2 after the hunt is over, so the fail it could schedule comes due
  // inside the run below.
  c->DamageCall(200.0f);  // a fail scheduled in 4 s
  c->GameComplete();
  // The failure is also called directly, without waiting for a delay.
  c->FinalFail();
  Run(4.1f);
  EXPECT_TRUE(c->CompleteDialog->ActiveSelf());
  EXPECT_FALSE(c->FailDialog->ActiveSelf());
  EXPECT_EQ(c->FailSound->PlayCount(), 0);
  EXPECT_EQ(store.GetInt("CurrentLevel"), 2);
  EXPECT_EQ(store.GetInt("totalLevels"), 2);
  EXPECT_EQ(store.GetInt("Cash"), cash);
  EXPECT_EQ(EndEvents(), (std::vector<Event>{{ProgressionStatus::Complete, "Complete Level 1"}}));
}

TEST_F(HuntTest, TheEndTakesBothSplashesDownAndTheFailDialogSaysWhy) {
  struct Case {
    const char* name;
    std::function<void()> fail;  // from a running hunt whose completion run started 0.5 s ago
    const char* reason;
  };
  // The lambdas read c when they are called, not when the table is made, so they act on the
  // controller of the latest Start.
  const Case cases[] = {
      {"a fatal blow", [&] { c->DamageCall(200.0f); }, "Your wolf was too badly hurt to go on."},
      {"a blow at low health", [&] { c->currenthealth = 2.0f, c->DamageCall(5.0f); },
       "Your wolf was too badly hurt to go on."},
      {"stamina", [&] { c->stamina = -1.0f; }, "Your wolf ran out of stamina."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Start();
    c->ObjectiveOkBtnClicked();
    c->UpdateKillCount(3);  // Comp at 1 s, the completion splash at 2 s, GameComplete at 5 s
    Run(0.5f);
    k.fail();
    // Reaches 5.5 s after the last kill. The fatal blow fails the hunt at 4.5 s and the one at low
    // health at 3.5 s, both ahead of the completion at 5 s and after its splash at 2 s.
    Run(5.0f);
    EXPECT_TRUE(c->FailDialog->ActiveSelf());
    EXPECT_FALSE(c->FailSplash->ActiveSelf());
    EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
    EXPECT_FALSE(c->CompleteDialog->ActiveSelf());
    EXPECT_EQ(TextOf(c->FailReasonText), k.reason);
    // Nothing after the end puts a splash back up.
    c->DamageCall(5.0f);
    c->Final();
    // As long as the longest fail delay, so a second ending would be recorded and break the count
    // of one.
    Run(4.0f);
    EXPECT_FALSE(c->FailSplash->ActiveSelf());
    EXPECT_FALSE(c->CompleteSplash->ActiveSelf());
    EXPECT_EQ(EndEvents().size(), 1u);
    analytics.events.clear();
  }
}

TEST_F(HuntTest, CompletingFromAStoredLevelBelowOnePlaysLevelOneAndStoresTwo) {
  for (int stored : {0, -3}) {
    SCOPED_TRACE(stored);
    analytics.events.clear();
    StartLevel(stored);
    c->ObjectiveOkBtnClicked();
    CompleteFromKill();
    // The next level follows from the level played, 1, and not from the stored number, which would
    // give 1 or -2.
    EXPECT_EQ(store.GetInt("CurrentLevel"), 2);
    EXPECT_EQ(analytics.events.back(), (Event{ProgressionStatus::Complete, "Complete Level 1"}));
  }
}

TEST_F(HuntTest, MoveTicksTheAnimalsOnlyWhileRunningAndNeverOnLevelFour) {
  Start();
  Run(1.0f);
  EXPECT_EQ(animal->ticks, 0);
  c->ObjectiveOkBtnClicked();
  Run(0.5f);
  // Half a second is 30 frames at this step, so Move is raised once a frame.
  EXPECT_EQ(animal->ticks, 30);
  c->GameFail();
  Run(0.5f);
  // Still 30: the failure stopped the ticks at once.
  EXPECT_EQ(animal->ticks, 30);

  StartLevel(4);
  // Move outlasts a scene, so a count of 1 means the old listener removed itself and the new one
  // was added once.
  EXPECT_EQ(GameplayHandlerScript::Move.Count(), 1u);  // the old scene's animal is gone
  c->ObjectiveOkBtnClicked();
  Run(0.5f);
  EXPECT_EQ(animal->ticks, 0);
  // Family stands at the wolf's child 4.
  EXPECT_TRUE(c->Family->ActiveSelf());
  // Taken in world space, because the wolf stands turned by its marker, 120 degrees on level 4,
  // and the child's offset of 2 turns with it.
  const Vec3 side = c->Player->Child(4)->Position();
  EXPECT_NEAR(c->Family->Position().x, side.x, 1e-4);
  EXPECT_NEAR(c->Family->Position().z, side.z, 1e-4);
}

TEST_F(HuntTest, HomeGoesToTheMainMenuAtNormalSpeed) {
  Start();
  c->PauseBtnClicked();
  EXPECT_FLOAT_EQ(engine.TimeScale(), 0.0f);
  c->HomeBtnClicked();
  // Pausing left the scale at 0; unless it is restored, the menu would open with its time standing
  // still.
  EXPECT_FLOAT_EQ(engine.TimeScale(), 1.0f);
  engine.Step(kDt);
  EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace fh
