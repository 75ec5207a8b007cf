// Wild animals in a small hunt: the controller, the wolf, and animals built by the animal kit
// under the level's targets, driven by the controller's Move.
#include <gtest/gtest.h>

#include <algorithm>

#include <limits>

#include "platform/Log.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hunt/AnimalController.h"
#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Haptics.h"
#include "progress/HitPulse.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/MeshVisual.h"
#include "platform/MinimapMarker.h"
#include "platform/NavAgent.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "scenes/AnimalKit.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

// Builds a one-level hunt in a real engine, brings the wolf and animals together at chosen
// distances, and reads the outcome from animator flags, agent destinations, the controller's
// fields and the store. Start builds the scene and confirms the objective, after which stepping a
// frame lets the controller's Move drive the animals. Contacts come either from Hit, which calls
// the animal's trigger handler directly with no frame run, or from overlapping colliders during a
// step. Restart swaps in a new engine for the next row of a table, so pointers taken from the
// previous one must not be used after it.
constexpr float kDt = 1.0f / 60.0f;
using Kind = AnimalType;

// One row for SpawnAnimal. The targets' parent stays at the origin, so the tests can compare these
// waypoints directly with world positions.
struct Placed {
  Kind kind;
  Vec3 at;
  std::vector<Vec3> waypoints;
};

class EnemyTest : public ::testing::Test {
 protected:
  ProgressStore store;
  // Held by pointer so that Restart can replace it. It comes after store because it is built on it
  // and has to be destroyed first.
  std::unique_ptr<Engine> owned = std::make_unique<Engine>(store, 7);
  // Must be reseated whenever owned changes, since E() goes through it.
  Engine* engineRef = owned.get();
  GameplayHandlerScript* c = nullptr;
  GameObject* wolf = nullptr;
  // In the order of the placed list, so animals[i] belongs to placed[i].
  std::vector<EnemyScript*> animals;
  // Whether the wolf walks on the device's keys (an AnimalController with a bite trigger), as in
  // the game; without it the wolf is a bare rig whose every touch hits.
  bool wolfWalks = false;
  // Stays null unless wolfWalks was set before Start.
  AnimalController* legs = nullptr;
  Engine& E() { return *engineRef; }

  // Builds the hunt with `placed` animals, runs its first frame and confirms the objective.
  void Start(const std::vector<Placed>& placed) {
    // The builder captures placed by reference, which holds because the scene is built before
    // Start returns.
    E().AddScene("Gameplay", [&](Engine& e) {
      c = e.CreateObject("Controller")->AddComponent<GameplayHandlerScript>();
      wolf = e.CreateObject("Wolf");
      wolf->SetTag("Player");
      wolf->AddComponent<SphereCollider>(0.5f);
      if (wolfWalks) {
        legs = wolf->AddComponent<AnimalController>();
        // A second collider tagged Player, separate from the body's, so a test can tell a bite
        // from a touch.
        legs->BiteZone = e.CreateObject("BiteZone", wolf);
        legs->BiteZone->SetTag("Player");
        legs->BiteZone->AddComponent<SphereCollider>(0.4f);
      }
      c->Player = wolf;
      // One marker is enough: no level rules are handed over, so the controller plays level one.
      c->PlayerPos = {e.CreateObject("Start1")};
      auto sound = [&](const char* name) { return e.CreateObject(name)->AddComponent<SoundSource>(name); };
      c->AngrySound = sound("Angry");
      c->BearDieSound = sound("BearDie");
      c->DeerDieSound = sound("DeerDie");
      c->FoxDieSound = sound("FoxDie");
      c->PigDieSound = sound("PigDie");
      c->BearAttackSound = sound("BearAttack");
      c->DeerAttackSound = sound("DeerAttack");
      c->FoxAttackSound = sound("FoxAttack");
      c->PigAttackSound = sound("PigAttack");
      c->IbexAttackSound = sound("IbexAttack");
      c->SheepAttackSound = sound("SheepAttack");
      c->MooseAttackSound = sound("MooseAttack");
      c->LevelsObject = e.CreateObject("Levels");
      GameObject* level = e.CreateObject("Level1", c->LevelsObject);
      // Intro must be child 0 and Targets child 1: confirming the objective hides the first and
      // shows the second.
      e.CreateObject("Intro", level);
      GameObject* targets = e.CreateObject("Targets", level);
      for (const Placed& p : placed) animals.push_back(SpawnAnimal(e, targets, p.kind, p.at, p.waypoints));
    });
    E().StartScene(0);
    E().Step(kDt);
    c->ObjectiveOkBtnClicked();
  }
  // A fresh engine for the next case of a table (the store carries over).
  EnemyScript* Restart(Kind kind, Vec3 at, std::vector<Vec3> waypoints) {
    // The pointers belong to the engine about to be destroyed, and Start appends, so a stale list
    // would make Only return the wrong animal.
    animals.clear();
    // The new engine is constructed before the old one is released. Services registered on the old
    // one are gone with it.
    owned = std::make_unique<Engine>(store, 7);
    engineRef = owned.get();
    return Only(kind, at, std::move(waypoints));
  }
  EnemyScript* Only(Kind kind, Vec3 at, std::vector<Vec3> waypoints = {{40, 0, 40}}) {
    Start({{kind, at, std::move(waypoints)}});
    // Index 0 is this animal only because the list was empty before Start appended to it.
    return animals[0];
  }
  void Run(float seconds) {
    test::RunFrames(E(), seconds, kDt);
  }
  static bool Flag(EnemyScript* a, const char* name) { return a->Object().GetComponent<Animator>()->GetBool(name); }
  static NavAgent& Agent(EnemyScript* a) { return *a->Object().GetComponent<NavAgent>(); }
  // With a bare wolf each call is a full contact, so several hits can land with no time passing
  // and no movement in between.
  void Hit(EnemyScript* a) { a->TriggerEntered(*wolf->GetComponent<Collider>()); }
};

TEST_F(EnemyTest, SetUpOnActivationFromItsKind) {
  EnemyScript* ibex = Only(Kind::Ibex, {30, 0, 0}, {{30, 0, 10}, {35, 0, 5}});
  EXPECT_EQ(ibex->Object().Tag(), "Ibex");
  EXPECT_EQ(ibex->Handler, c);
  EXPECT_EQ(ibex->Player, wolf);
  // The bar is found by child position, so the order of children in the animal's rig matters.
  EXPECT_EQ(ibex->HealthBar, ibex->Object().Child(1)->Child(0)->Child(0)->GetComponent<Image>()) << "the ibex's bar";
  EXPECT_FLOAT_EQ(ibex->health, 100.0f);
  EXPECT_FLOAT_EQ(ibex->Defense, 50.0f);
  EXPECT_FLOAT_EQ(ibex->AttackPower, 5.0f);
  ASSERT_EQ(ibex->Points.size(), 2u);
  // The animal and its waypoint holder are siblings, the holder being child 1 of their shared
  // parent.
  EXPECT_EQ(ibex->PointsObject, ibex->Object().Parent()->Child(1));
  // Either start is accepted because the test does not fix which waypoint is chosen first.
  EXPECT_TRUE(ibex->currentPoint == 0 || ibex->currentPoint == 1);
  for (GameObject* p : ibex->Points) EXPECT_FALSE(p->GetComponent<MeshVisual>()->Enabled()) << "waypoints hidden";
  // One subscription for one animal; a second would make it step twice a frame.
  EXPECT_EQ(GameplayHandlerScript::Move.Count(), 1u);
  EXPECT_EQ(c->LevelWiseTotalKillCount, 1);
}

// Kills eight kinds in turn by direct hits and compares balances with a snapshot taken before each
// kill, so a reward paid twice or to the wrong counter shows up at the kind that caused it.
TEST_F(EnemyTest, HitsToDeathRewardsAndCountersPerKind) {
  struct Case {
    Kind kind;
    // Contacts needed to bring 100 health to 0. A bear loses 25 a hit, so it takes four; a deer or
    // a fox loses 50 and takes two.
    int hits;
    const char* counter;   // nullptr: no kind counter
    const char* dieSound;  // nullptr: none
  };
  const Case cases[] = {
      {Kind::Rabbit, 1, "RabbitsKilled", nullptr}, {Kind::Fox, 2, "FoxKilled", "FoxDie"},
      {Kind::Deer, 2, "DeerKilled", "DeerDie"},    {Kind::Ibex, 2, "IbexKilled", nullptr},
      {Kind::Sheep, 2, nullptr, nullptr},          {Kind::Bear, 4, "BearKilled", "BearDie"},
      {Kind::Moose, 2, nullptr, nullptr},          {Kind::Pig, 2, "PigKilled", "PigDie"},
  };
  const char* counters[] = {"RabbitsKilled", "FoxKilled", "DeerKilled", "IbexKilled", "PigKilled", "BearKilled"};
  std::vector<Placed> placed;
  // Spaced 5 apart from x = 30 at z = 30, so the animals start well beyond 15 from the wolf.
  for (int i = 0; i < 8; ++i) placed.push_back({cases[i].kind, {30.0f + 5.0f * i, 0, 30}, {{30.0f + 5.0f * i, 0, 40}}});
  placed.push_back({Kind::Rabbit, {-40, 0, -40}, {{-40, 0, -30}}});  // keeps the level from completing
  Start(placed);
  // Both start at 50 to leave room for the rewards: eight kills add 160 health, which must stop at
  // 100, and 40 stamina, which ends at 90 below the cap.
  c->currenthealth = 50.0f;
  c->stamina = 50.0f;

  // PlayCount accumulates over the whole test, so this remembers which sounds have already had
  // their one play.
  std::map<std::string, bool> dieSoundsBefore;
  for (int i = 0; i < 8; ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(animals[i]->Object().Name());
    EnemyScript* a = animals[i];
    const int cash = store.GetInt("Cash", 0), diamonds = store.GetInt("Diamond", 0);
    const int kills = c->currentKillCount;
    std::vector<int> before;
    for (const char* key : counters) before.push_back(store.GetInt(key, 0));
    // Runs one hit short of the kill; for the rabbit, with one hit, the body is skipped.
    for (int h = 1; h < k.hits; ++h) {
      Hit(a);
      EXPECT_FALSE(a->IsDead()) << "after hit " << h;
    }
    Hit(a);
    ASSERT_TRUE(a->IsDead());
    EXPECT_FLOAT_EQ(a->HealthBar->FillAmount(), 0.0f);
    EXPECT_TRUE(Flag(a, "Dead"));
    // A dead animal's collider and map marker go at once, although the object itself stays active
    // for a while.
    EXPECT_FALSE(a->Object().GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(a->Object().GetComponent<MinimapMarker>()->IsActive());
    EXPECT_EQ(store.GetInt("Cash", 0), cash + 50);
    EXPECT_EQ(store.GetInt("Diamond", 0), diamonds + 2);
    // These two totals count kills of every kind in the table, including sheep and moose, which
    // have no counter of their own.
    EXPECT_EQ(store.GetInt("HuntedAnimals", 0), i + 1);
    EXPECT_EQ(store.GetInt("AnimalsKilled", 0), i + 1);
    EXPECT_EQ(c->currentKillCount, kills + 1);
    for (std::size_t n = 0; n < std::size(counters); ++n)
      EXPECT_EQ(store.GetInt(counters[n], 0), before[n] + (k.counter && std::string(k.counter) == counters[n] ? 1 : 0))
          << counters[n];
    for (const char* s : {"FoxDie", "DeerDie", "BearDie", "PigDie"}) {
      const bool own = k.dieSound && std::string(k.dieSound) == s;
      EXPECT_EQ(E().FindByPath(s)->GetComponent<SoundSource>()->PlayCount(), own ? 1 : (dieSoundsBefore[s] ? 1 : 0)) << s;
      if (own) dieSoundsBefore[s] = true;
    }
    // An animal dies once: more contacts change nothing.
    Hit(a);
    a->TriggerEntered(*wolf->GetComponent<Collider>());
    EXPECT_EQ(c->currentKillCount, kills + 1);
    EXPECT_EQ(store.GetInt("Cash", 0), cash + 50);
  }
  EXPECT_FLOAT_EQ(c->currenthealth, 100.0f) << "20 a kill from 50, capped at 100";
  EXPECT_FLOAT_EQ(c->stamina, 90.0f) << "5 a kill from 50 (no frame ran, so nothing drained)";
  EXPECT_FLOAT_EQ(store.GetFloat("Experience", 0.0f), 400.0f) << "50 a kill";
}

// Uses real overlaps found during a step, unlike Hit. The distant rabbit keeps two kills from
// reaching the target of three, which would start the completion.
TEST_F(EnemyTest, SkillColliderKillsAtOnceAndAnAnimalDiesOnce) {
  Start({{Kind::Deer, {30, 0, 0}, {{30, 0, 10}}}, {Kind::Bear, {-30, 0, 0}, {{-30, 0, 10}}},
         {Kind::Rabbit, {0, 0, -40}, {{0, 0, -30}}}});
  EnemyScript* deer = animals[0];
  EnemyScript* bear = animals[1];
  GameObject* skill = E().CreateObject("Burst");
  skill->SetTag("SkillCollider");
  skill->AddComponent<SphereCollider>(1.0f);

  // A skill burst on the bear, 30 from the wolf: dead at once, with the full rewards.
  skill->SetPosition({-30, 0.5f, 0});
  E().Step(kDt);
  ASSERT_TRUE(bear->IsDead());
  // Health is first set to 0 and then loses the bear's usual 25.
  EXPECT_FLOAT_EQ(bear->health, -25.0f) << "a skill hit runs the hit from 0";
  EXPECT_EQ(store.GetInt("BearKilled", 0), 1);
  EXPECT_EQ(store.GetInt("Cash", 0), 50);
  EXPECT_EQ(c->currentKillCount, 1);
  Run(0.5f);
  EXPECT_TRUE(Flag(bear, "Dead")) << "killed beyond 15, it stands with the flag the death set";

  // The deer, hit once, then touched by the wolf and the burst in the same frame: one death.
  Hit(deer);
  // Wolf and burst sit half a unit to either side of the deer at x = 30, so both touch it in one
  // frame.
  wolf->SetPosition({30.5f, 0, 0});
  skill->SetPosition({29.5f, 0.5f, 0});
  // Set playing so that the later check can see it stopped.
  c->AngrySound->Play();
  E().Step(kDt);
  ASSERT_TRUE(deer->IsDead());
  EXPECT_EQ(c->currentKillCount, 2);
  EXPECT_EQ(store.GetInt("Cash", 0), 100);
  EXPECT_EQ(store.GetInt("AnimalsKilled", 0), 2);
  EXPECT_EQ(store.GetInt("DeerKilled", 0), 1);
  EXPECT_EQ(c->DeerDieSound->PlayCount(), 1);

  // The two runs fall on either side of the two-second delay: still shown after 1.9 s, hidden by
  // 2.1 s.
  Run(1.9f);
  EXPECT_TRUE(deer->Object().ActiveSelf());
  Run(0.2f);
  EXPECT_FALSE(deer->Object().ActiveSelf()) << "EnemyFalse hides it 2 s after the death";
  EXPECT_FALSE(c->AngrySound->IsPlaying());
  // Hiding the bear and the deer has removed their subscriptions.
  EXPECT_EQ(GameplayHandlerScript::Move.Count(), 1u) << "only the rabbit is still subscribed";
}

// The rabbit stands 1 from the wolf, closer than the 1.5 at which the other kinds fight in these
// tests, yet it must walk away.
TEST_F(EnemyTest, RabbitNeverFightsAndWalksToItsOneWaypoint) {
  EnemyScript* rabbit = Only(Kind::Rabbit, {1, 0, 0}, {{8, 0, 0}});
  E().Step(kDt);
  EXPECT_FALSE(Flag(rabbit, "Fighting"));
  EXPECT_TRUE(Flag(rabbit, "Moving"));
  EXPECT_FALSE(rabbit->islook);
  EXPECT_EQ(Agent(rabbit).Destination(), Vec3(8, 0, 0));
  Run(4.0f);
  EXPECT_NEAR(glm::distance(rabbit->Object().Position(), Vec3(8, 0, 0)), 0.0f, 0.3f);
  // For a walking rabbit this is the distance to its waypoint: the wolf is about 8 away by now, so
  // a value under 3 cannot be the distance to it.
  EXPECT_LT(rabbit->DisPoint, 3.0f);
  EXPECT_EQ(rabbit->currentPoint, 0) << "with one waypoint it keeps choosing it";
  EXPECT_EQ(Agent(rabbit).Destination(), Vec3(8, 0, 0));
}

// Each distance gets a fresh engine, because a chase moves the bear and would spoil the next row.
TEST_F(EnemyTest, BearChasesWithinSixHoldsToFifteenAndStandsBeyond) {
  struct Case {
    float distance;
    bool moving;
    bool chasing;  // destination is the wolf
    bool facesWolf;
  };
  for (const Case& k : {Case{5, true, true, true}, Case{10, false, false, false}, Case{20, false, false, false}}) {
    SCOPED_TRACE(k.distance);
    EnemyScript* bear = Restart(Kind::Bear, {k.distance, 0, 0}, {{k.distance, 0, 30}});
    E().Step(kDt);
    EXPECT_EQ(Flag(bear, "Moving"), k.moving);
    EXPECT_FALSE(Flag(bear, "Fighting"));
    const Vec3 here = bear->Object().Position();
    if (k.chasing) {
      EXPECT_EQ(Agent(bear).Destination(), wolf->Position());
      // Measured before the agent moved in this frame, so it is still the full 5 although the bear
      // is already nearer.
      EXPECT_FLOAT_EQ(bear->DisPoint, k.distance);
      EXPECT_LT(here.x, k.distance) << "it runs at the wolf";
    } else {
      EXPECT_NEAR(glm::distance(here, Vec3(k.distance, 0, 0)), 0.0f, 1e-4f) << "it stays where it is";
    }
    // The holding range aims one unit above the bear's own position, which tells it apart from the
    // far range, where the destination is the position itself.
    if (k.distance == 10) {
      EXPECT_EQ(Agent(bear).Destination(), here + Vec3(0, 1, 0));
    }
    if (k.distance == 20) {
      EXPECT_EQ(Agent(bear).Destination(), here);
    }
    // A dot product above 0.99 means facing the wolf to within about 8 degrees. Comparing it with
    // facesWolf also checks that the bear does not turn in the other two ranges.
    EXPECT_EQ(glm::dot(bear->Object().Forward(), glm::normalize(wolf->Position() - here)) > 0.99f, k.facesWolf);
  }
}

TEST_F(EnemyTest, AtFifteenOrMoreItStandsAndStopsFacingTheWolf) {
  // Exactly 15, to pin down that the boundary belongs to the standing range.
  EnemyScript* deer = Only(Kind::Deer, {15, 0, 0}, {{15, 0, 10}});
  // Set by hand so that the tick has something to clear.
  deer->islook = true;
  E().Step(kDt);
  EXPECT_FALSE(Flag(deer, "Moving"));
  EXPECT_FALSE(Flag(deer, "Fighting"));
  EXPECT_FALSE(deer->islook);
  EXPECT_EQ(Agent(deer).Destination(), deer->Object().Position());
  // Moved while it stands out of sight (its group moved, so the animal's own values are
  // untouched): the next tick stops it where it now is.
  deer->Object().Parent()->SetPosition({0, 0, 30});
  // The deer is now at (15, 0, 30), about 33.5 from the wolf, so it is still in the standing
  // range.
  E().Step(kDt);
  EXPECT_EQ(Agent(deer).Destination(), deer->Object().Position());
  EXPECT_NE(Agent(deer).Destination(), (Vec3{15, 0, 0}));
}

// Runs one fight per kind from 1.5 away. The first frame starts the fight, and the two seconds
// after it must bring two blows.
TEST_F(EnemyTest, FightersRecordTheirKindAndStrikeOnceASecond) {
  struct Case {
    Kind kind;
    const char* records;  // what AttackingAnimal holds after the fight starts
    const char* sound;    // the attack sound of its blows
  };
  const Case cases[] = {
      {Kind::Deer, "Deer", "DeerAttack"}, {Kind::Bear, "Bear", "BearAttack"}, {Kind::Fox, "Fox", "FoxAttack"},
      {Kind::Pig, "Pig", "PigAttack"},    {Kind::Ibex, "Ibex", "IbexAttack"}, {Kind::Sheep, "Sheep", "SheepAttack"},
      {Kind::Moose, "Moose", "MooseAttack"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    EnemyScript* a = Restart(k.kind, {1.5f, 0, 0}, {{1.5f, 0, 12}});
    // A marker value, so that a kind which records nothing fails the check.
    c->AttackingAnimal = "before";
    E().Step(kDt);
    EXPECT_TRUE(Flag(a, "Fighting"));
    EXPECT_FALSE(Flag(a, "Moving"));
    EXPECT_TRUE(a->islook);
    EXPECT_EQ(Agent(a).Destination(), a->Object().Position());
    EXPECT_EQ(c->AttackingAnimal, k.records);
    // Read after the fight has started, so the drop covers just the two seconds that follow.
    const float health = c->currenthealth;
    Run(2.0f);
    EXPECT_FLOAT_EQ(c->currenthealth, health - 10.0f) << "two blows of 5 in two seconds";
    // Its own attack sound, and no other kind's.
    for (const char* other : {"DeerAttack", "BearAttack", "FoxAttack", "PigAttack", "IbexAttack", "SheepAttack", "MooseAttack"})
      EXPECT_EQ(E().FindByPath(other)->GetComponent<SoundSource>()->PlayCount(), std::string(other) == k.sound ? 2 : 0)
          << other;
  }
}

// Counts in frames: half a second is 30 frames at this step and a full blow cycle is 60. One frame
// of slack absorbs rounding in the accumulated time.
TEST_F(EnemyTest, EachBlowWindsUpAloudHalfASecondBeforeItLands) {
  EnemyScript* bear = Only(Kind::Bear, {1.5f, 0, 0});
  ASSERT_NE(bear->WindUpSound, nullptr);
  EXPECT_EQ(bear->WindUpSound->clip, "bear_windup");
  // Frame numbers of each wind-up's sound and of each blow's damage, over three seconds.
  std::vector<int> windUps, blows;
  float health = c->currenthealth;
  for (int frame = 1; frame <= 180; ++frame) {
    // Taken before the step, so a rise can be put down to this very frame.
    const int sounded = bear->WindUpSound->PlayCount();
    E().Step(kDt);
    if (bear->WindUpSound->PlayCount() > sounded) windUps.push_back(frame);
    // Compared with the health after the previous frame; a drop marks the frame in which the blow
    // landed.
    if (c->currenthealth < health) blows.push_back(frame);
    health = c->currenthealth;
  }
  ASSERT_EQ(windUps.size(), 3u);
  ASSERT_EQ(blows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(blows[i] - windUps[i], 30, 1) << "blow " << i << " lands half a second after its wind-up";
    if (i > 0) {
      EXPECT_NEAR(windUps[i] - windUps[i - 1], 60, 1);
    }
  }
  // Comes last because Restart destroys the engine that owns the bear.
  EXPECT_EQ(Restart(Kind::Rabbit, {1.5f, 0, 0}, {{40, 0, 40}})->WindUpSound, nullptr) << "a rabbit never fights";
}

TEST_F(EnemyTest, AWolfStandingStillNeverHitsWhatWalksIntoItButClosingInOrBitingDoes) {
  // Must be set before Start, which reads it while building the wolf; it stays set for the Restart
  // below.
  wolfWalks = true;
  EnemyScript* deer = Only(Kind::Deer, {0, 0, 1.5f}, {{0, 0, 12}});
  const Collider& body = *wolf->GetComponent<Collider>();
  // Standing: the deer's own touches, however many, are no hits.
  for (int i = 0; i < 3; ++i) {
    // The handler takes a non-const collider; the cast is allowed because the wolf's collider is
    // not itself a const object.
    deer->TriggerEntered(const_cast<Collider&>(body));
    E().Step(kDt);
  }
  EXPECT_FLOAT_EQ(deer->health, 100.0f);
  // Stepping at it (W, with no camera, goes along +z): a hit, and one per bite cool-down.
  E().System<Input>().PressKey("W");
  E().Step(kDt);
  Hit(deer);
  // No time has passed since the first hit, so the bite cool-down refuses this one: 100 - 50
  // leaves 50, not 0.
  Hit(deer);
  EXPECT_FLOAT_EQ(deer->health, 50.0f);
  E().System<Input>().ReleaseKey("W");
  // Waits out the cool-down standing still, so the next step forward is a new approach.
  test::RunFrames(E(), legs->BiteCooldown, kDt);
  E().System<Input>().PressKey("W");
  E().Step(kDt);
  Hit(deer);
  EXPECT_TRUE(deer->IsDead());

  // Walking away from an animal behind it: no hit; its bite while standing: a hit.
  EnemyScript* fox = Restart(Kind::Fox, {0, 0, -1.5f}, {{0, 0, -12}});
  E().System<Input>().PressKey("W");
  // A frame has to run with the key down before the contact, so that the wolf is already moving
  // away along +z from the fox at z = -1.5.
  E().Step(kDt);
  Hit(fox);
  EXPECT_FLOAT_EQ(fox->health, 100.0f);
  E().System<Input>().ReleaseKey("W");
  E().Step(kDt);
  // The bite zone's collider counts while the wolf stands still, where the body's would not.
  fox->TriggerEntered(*legs->BiteZone->GetComponent<Collider>());
  EXPECT_FLOAT_EQ(fox->health, 50.0f);
}

// A phone's motor, recording each pulse's length.
struct RecordingHaptics : Haptics {
  std::vector<int> pulses;
  void Pulse(int milliseconds) override { pulses.push_back(milliseconds); }
};

TEST_F(EnemyTest, BitesAndBlowsPulseThePhoneWhileVibrationIsOnAndNeverWhileItIsOff) {
  RecordingHaptics haptics;
  // Registered before the scene is built, so the first blow is already recorded.
  E().Services().Set<Haptics>(&haptics);
  EnemyScript* fox = Only(Kind::Fox, {1.5f, 0, 0}, {{1.5f, 0, 12}});
  E().Step(kDt);
  ASSERT_TRUE(Flag(fox, "Fighting"));
  Run(2.0f);
  EXPECT_EQ(haptics.pulses, (std::vector<int>{kBlowPulseMs, kBlowPulseMs})) << "the fox's two blows on the wolf";
  // Cleared so the next comparison sees the bite's pulse alone.
  haptics.pulses.clear();
  Hit(fox);
  EXPECT_EQ(haptics.pulses, std::vector<int>{kBitePulseMs}) << "the wolf's bite on the fox";

  // A stored 1 turns vibration off.
  store.SetInt("Vibration", 1);
  haptics.pulses.clear();
  fox = Restart(Kind::Fox, {1.5f, 0, 0}, {{1.5f, 0, 12}});
  // Restart made a new engine, so the recorder has to be registered again; without it the empty
  // list below would prove nothing.
  E().Services().Set<Haptics>(&haptics);
  E().Step(kDt);
  Run(2.0f);
  Hit(fox);
  EXPECT_TRUE(haptics.pulses.empty());
}

TEST_F(EnemyTest, ABlowAfterTheHuntEndsDoesNoDamageAndClearsAttack) {
  EnemyScript* fox = Only(Kind::Fox, {1.5f, 0, 0}, {{1.5f, 0, 12}});
  E().Step(kDt);
  ASSERT_TRUE(Flag(fox, "Fighting"));
  // Stops the ticks while the blow started by the fight is still to come.
  c->isGameStart = false;
  // Raised by hand, so that the blow coming due has a flag to clear.
  fox->Object().GetComponent<Animator>()->SetBool("Attack", true);
  const float health = c->currenthealth;
  const Vec3 destination = Agent(fox).Destination();
  // Longer than the one second between blows, so the pending one falls due within it.
  Run(1.5f);
  EXPECT_FLOAT_EQ(c->currenthealth, health);
  EXPECT_FALSE(Flag(fox, "Attack"));
  EXPECT_TRUE(Flag(fox, "Fighting")) << "no tick changes anything while the hunt is not running";
  EXPECT_EQ(Agent(fox).Destination(), destination);
}

// Hides and shows the pig twice, once wounded and once dead, since showing it again must undo both
// states.
TEST_F(EnemyTest, HidingUnsubscribesAndShowingResets) {
  EnemyScript* pig = Only(Kind::Pig, {30, 0, 0}, {{30, 0, 10}, {32, 0, 10}, {34, 0, 10}});
  Hit(pig);
  EXPECT_FLOAT_EQ(pig->health, 50.0f);
  pig->Object().SetActive(false);
  EXPECT_EQ(GameplayHandlerScript::Move.Count(), 0u);
  pig->Object().SetActive(true);
  EXPECT_EQ(GameplayHandlerScript::Move.Count(), 1u);
  EXPECT_FLOAT_EQ(pig->health, 100.0f);
  EXPECT_FLOAT_EQ(pig->HealthBar->FillAmount(), 1.0f);
  EXPECT_FALSE(Flag(pig, "Moving"));

  // A dead animal shown again is whole and can die (and be counted) again.
  Hit(pig);
  Hit(pig);
  ASSERT_TRUE(pig->IsDead());
  // Passes the two-second hiding delay but stays short of the five seconds after which the hunt
  // would complete.
  Run(2.1f);
  ASSERT_FALSE(pig->Object().ActiveSelf());
  pig->Object().SetActive(true);
  EXPECT_FALSE(pig->IsDead());
  EXPECT_FALSE(Flag(pig, "Dead"));
  EXPECT_TRUE(pig->Object().GetComponent<BoxCollider>()->Enabled());
  Hit(pig);
  Hit(pig);
  // The same animal counted twice, which takes the count past the level's single target.
  EXPECT_EQ(c->currentKillCount, 2);
}

// A kill on a save whose balances and counters are at the top of the int range: each stays
// there (no signed overflow), and each key is logged once however often it is held.
TEST_F(EnemyTest, AKillAtTheTopOfTheRangeHoldsEveryBalanceAndCounter) {
  constexpr int kTop = std::numeric_limits<int>::max();
  const char* held[] = {"Cash", "Diamond", "HuntedAnimals", "AnimalsKilled", "BearKilled", "PlayerLevel"};
  // Adding one more to a signed int at this value would overflow, so the sum has to be capped
  // rather than computed plainly.
  for (const char* key : held) store.SetInt(key, kTop);
  store.SetFloat("Experience", 5000.0f);  // past the total: the kill raises the player level
  // Opened before the scene starts so it catches the lines of both kills.
  LogCapture log;
  Start({{Kind::Bear, {-30, 0, 0}, {{-30, 0, 10}}}, {Kind::Bear, {30, 0, 0}, {{30, 0, 10}}}});
  GameObject* skill = E().CreateObject("Burst");
  skill->SetTag("SkillCollider");
  skill->AddComponent<SphereCollider>(1.0f);
  for (float x : {-30.0f, 30.0f}) {
    // Raising the level puts the stored experience back to 0, so it is lifted above the total
    // again before each kill.
    store.SetFloat("Experience", 5000.0f);
    skill->SetPosition({x, 0.5f, 0});
    E().Step(kDt);
  }
  ASSERT_TRUE(animals[0]->IsDead() && animals[1]->IsDead());
  for (const char* key : held) {
    EXPECT_EQ(store.GetInt(key), kTop) << key;
    const auto lines = log.Lines();
    // Two bears reach the top for each key, yet one line is expected, so the second must be
    // silent.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(std::string(key) + " reached the end"); }),
              1)
        << key;
  }
}

// An animal whose scene lacks its parts stays idle: its step called by name does nothing.
TEST_F(EnemyTest, AnAnimalNotSetUpIgnoresItsStepByName) {
  // A hunt with no animals leaves Move with no subscribers, so the zero below speaks for the lone
  // script.
  Start({});
  GameObject* lone = E().CreateObject("Lone");
  auto* broken = lone->AddComponent<EnemyScript>();
  EXPECT_EQ(GameplayHandlerScript::Move.Count(), 0u);
  // Call reports that the name was found, even though the step itself leaves everything alone.
  EXPECT_TRUE(broken->Call("UpdateMovement"));
  // Still the starting value, so the step did not even measure a distance.
  EXPECT_FLOAT_EQ(broken->DisPoint, 0.0f);
}

}  // namespace
}  // namespace fh
