// Every level of the level table in the real hunt scene: what the objective's OK sets up on each,
// the validator on all of them and on broken fixtures, and a headless playthrough of every level
// from the stored "CurrentLevel" through its own objective.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hunt/AnimalController.h"
#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/PlayerHandlerScript.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/MinimapMarker.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneList.h"
#include "scenes/levels/LevelTable.h"
#include "scenes/levels/LevelValidator.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void Walk(GameObject* o, const std::function<void(GameObject*)>& visit) {
  visit(o);
  for (GameObject* c : o->Children()) Walk(c, visit);
}

// The hunt scene at a stored level.
class HuntLevel {
 public:
  explicit HuntLevel(int level) {
    store.SetInt("CurrentLevel", level);
    AddGameScenes(engine);
    engine.StartScene(kHuntSceneIndex);
    engine.Step(kDt);
    c = engine.FindObjectOfType<GameplayHandlerScript>();
    p = engine.FindObjectOfType<PlayerHandlerScript>();
  }

  void Ok() { engine.FindByPath("HUD/ObjectiveDialog/Box/OkButton")->GetComponent<Button>()->Click(); }
  void Run(float seconds) {
    test::RunFrames(engine, seconds, kDt);
  }
  int ShownMarkers() {
    int n = 0;
    Walk(c->CL, [&](GameObject* o) {
      if (auto* m = o->GetComponent<MinimapMarker>(); m && m->IsShown()) ++n;
    });
    return n;
  }

  // ---- The bot: puts the wolf where it must be, one frame at a time ---------------------------
  // Walking distance of the route so far (world units, horizontal).
  float route = 0.0f;
  void StandAt(Vec3 where) {
    GameObject* wolf = c->Player;
    const Vec3 from = last_;
    route += std::hypot(where.x - from.x, where.z - from.z);
    last_ = where;
    wolf->SetPosition(where);
    engine.Step(kDt);
  }
  // Lifts the wolf out of every contact (the next touch is a fresh one).
  void StepAway() {
    c->Player->SetPosition(last_ + Vec3{0.0f, 50.0f, 0.0f});
    engine.Step(kDt);
  }
  void Touch(GameObject* o) {
    StandAt(o->Position());
    StepAway();
  }
  void Pick(GameObject* o) {
    StandAt(o->Position());
    engine.FindByPath("HUD/GameplayButtons/PickButton")->GetComponent<Button>()->Click();
    engine.Step(kDt);
    StepAway();
  }
  // Bites it until it dies, a bite's cool-down apart, from a step short of it and facing it (a
  // wolf put down on it does not walk into it, so its body's touch is no hit).
  void Kill(GameObject* group) {
    auto* animal = group->Child(0)->GetComponent<EnemyScript>();
    auto* jaws = c->Player->GetComponent<AnimalController>();
    for (int hit = 0; hit < 8 && !animal->IsDead(); ++hit) {
      const Vec3 at = animal->Object().Position();
      Vec3 toward{at.x - last_.x, 0.0f, at.z - last_.z};
      toward = glm::length(toward) > 0.1f ? glm::normalize(toward) : kForward;
      c->Player->SetRotation(LookRotation(toward, kUp));
      StandAt(at - toward * 1.5f);
      jaws->Bite();
      test::RunFrames(engine, jaws->BiteCooldown, kDt);
      StepAway();
    }
    EXPECT_TRUE(animal->IsDead()) << group->Name();
  }
  void Start() { last_ = c->Player->Position(); }

  ProgressStore store;
  Engine engine{store, 7};
  GameplayHandlerScript* c = nullptr;
  PlayerHandlerScript* p = nullptr;

 private:
  Vec3 last_{0.0f};
};

// ---- What the OK button sets up ------------------------------------------------------------------

TEST(LevelSetUpTest, EachLevelRevealsAndMarksItsTargets) {
  struct Case {
    int level;
    int markersBefore;  // minimap markers shown on the level before the OK
    int markersAfter;   // and after it
  };
  // Markers: 1 the first two tutorial markers (the last two show once the rabbit is bitten); 2 the coins; 3 the targets and the ford; 4 the targets
  // and the plant; 5, 6, 8, 10 every animal; 7 the targets and ten coins; 9 the targets.
  const Case cases[] = {{1, 2, 2}, {2, 0, 4}, {3, 1, 2}, {4, 1, 2}, {5, 0, 4},
                        {6, 0, 5}, {7, 10, 11}, {8, 0, 6}, {9, 0, 1}, {10, 0, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level));
    HuntLevel h(k.level);
    GameObject* targets = h.c->CL->Child(1);
    EXPECT_EQ(h.ShownMarkers(), k.markersBefore);
    EXPECT_TRUE(h.c->CL->Child(0)->ActiveSelf());
    EXPECT_FALSE(targets->ActiveSelf());
    h.Ok();
    EXPECT_FALSE(h.c->CL->Child(0)->ActiveSelf());
    EXPECT_TRUE(targets->ActiveSelf());
    EXPECT_EQ(h.ShownMarkers(), k.markersAfter);
    EXPECT_EQ(h.c->TutorialUI->ActiveSelf(), k.level == 1);
    EXPECT_EQ(h.c->btns->ActiveInHierarchy(), k.level != 1);
    switch (k.level) {
      case 2:
        for (GameObject* t : targets->Children()) EXPECT_TRUE(t->Child(0)->ActiveSelf()) << t->Name();
        break;
      case 3: case 4: case 7: case 9:
        EXPECT_TRUE(targets->Child(1)->ActiveSelf());
        break;
      case 5: case 6: case 8: case 10:
        for (GameObject* t : targets->Children()) EXPECT_TRUE(t->Child(0)->Child(2)->ActiveSelf()) << t->Name();
        break;
      default:  // the tutorial reveals its targets 1 and 2 through markers "1" and "2"
        EXPECT_FALSE(targets->Child(1)->ActiveSelf());
        EXPECT_FALSE(targets->Child(2)->ActiveSelf());
    }
  }
}

// ---- The validator -----------------------------------------------------------------------------

TEST(LevelValidatorTest, AllTenLevelsOfTheHuntScenePass) {
  const std::vector<std::string> problems = ValidateHuntLevels();
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

// One level built on a bare ground, then broken by `breakIt`.
// The ground is 200 across (a level keeps within about 90 of its start); the wolf's area, when
// given, is what the level must keep to.
std::vector<std::string> ValidateBroken(int level, const std::function<void(Engine&, GameObject*)>& breakIt,
                                        Vec2 areaMin = Vec2{-1.0e6f}, Vec2 areaMax = Vec2{1.0e6f}) {
  ProgressStore store;
  Engine engine{store, 1};
  LevelCheck check;
  check.level = level;
  check.rules = kHuntLevels[level - 1].rules;
  check.areaMin = areaMin;
  check.areaMax = areaMax;
  engine.AddScene("fixture", [&](Engine& e) {
    e.CreateObject("Ground")->AddComponent<MeshVisual>(Shape::Terrain, Vec3{200.0f, 6.0f, 200.0f}, Color{});
    GameObject* o = e.CreateObject("Level");
    LevelContext context{level, Vec3{0.0f}, 30.0f, Vec3{200.0f, 6.0f, 200.0f}};
    context.start = context.OnGround(0.0f, 0.0f);
    BuildLevel(e, o, context);
    o->SetActive(false);
    check.object = o;
    check.start = context.start;
    breakIt(e, o);
  });
  engine.StartScene(0);
  std::vector<std::string> problems = ValidateLevel(engine, check);
  return problems;
}

bool Names(const std::vector<std::string>& problems, const std::string& what) {
  for (const std::string& p : problems)
    if (p.find(what) != std::string::npos) return true;
  return false;
}

TEST(LevelValidatorTest, NamesWhatIsWrongInABrokenLevel) {
  EXPECT_TRUE(ValidateBroken(5, [](Engine&, GameObject*) {}).empty());

  struct Case {
    const char* fault;
    int level;
    std::function<void(Engine&, GameObject*)> breakIt;
    const char* named;
  };
  auto target = [](GameObject* level, int i) { return level->Child(1)->Child(i); };
  const Case cases[] = {
      {"waypoints gone", 5, [&](Engine&, GameObject* l) { target(l, 0)->Child(1)->SetParent(nullptr); },
       "Level 5: Targets/deer1/deer: no waypoint group"},
      {"health bar gone", 5, [&](Engine&, GameObject* l) { target(l, 1)->Child(0)->Child(3)->SetParent(nullptr); },
       "Level 5: Targets/fox2/fox: no health bar fill image at child 3/0/0"},
      {"coin without a trigger", 2,
       [&](Engine& e, GameObject* l) { e.DestroyComponent(target(l, 2)->GetComponent<Collider>()); },
       "Level 2: Targets/Coin3: tagged \"Coin\" but has no collider"},
      {"animal outside the targets", 9, [&](Engine&, GameObject* l) { target(l, 2)->SetParent(l); },
       "Level 9: pig3/pig: an animal outside the targets"},
      {"a plain object among the targets", 6, [&](Engine& e, GameObject* l) { e.CreateObject("Rock", l->Child(1)); },
       "Level 6: Targets/Rock: not an animal"},
      {"no targets", 8,
       [&](Engine&, GameObject* l) {
         while (l->Child(1)->ChildCount() > 0) l->Child(1)->Child(0)->SetParent(nullptr);
       },
       "Level 8: Targets: child 1 has no children"},
      {"marker renamed", 1, [&](Engine&, GameObject* l) { l->Child(2)->Child(3)->SetName("Four"); },
       "Level 1: the level object: no tutorial marker named \"4\""},
      {"too few coins", 7, [&](Engine&, GameObject* l) { l->Child(2)->Child(0)->SetParent(nullptr); },
       "Level 7: the level object: coin 10 completes the level: it needs 10 coins, it has 9"},
      {"too few ghosts", 4, [&](Engine&, GameObject* l) { l->Child(2)->Child(0)->SetTag("Untagged"); },
       "it needs 3 ghosts, it has 2"},
      {"out of the wolf's area", 10, [&](Engine&, GameObject* l) { target(l, 0)->Child(0)->SetPosition({97, 0, 0}); },
       "Level 10: Targets/bear1/bear: outside the wolf's area"},
      {"off the ground", 10, [&](Engine&, GameObject* l) { target(l, 0)->Child(0)->SetPosition({150, 0, 0}); },
       "Level 10: Targets/bear1/bear: not reachable on the walkable ground"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fault);
    const bool fenced = std::string(k.fault) == "out of the wolf's area";
    const std::vector<std::string> problems =
        fenced ? ValidateBroken(k.level, k.breakIt, Vec2{-95.0f}, Vec2{95.0f}) : ValidateBroken(k.level, k.breakIt);
    EXPECT_TRUE(Names(problems, k.named)) << (problems.empty() ? "no problem found" : problems.front());
  }
}

TEST(LevelBuildTest, ALevelNumberWithoutARowIsLoggedAndBuildsNothing) {
  for (int n : {0, kHuntLevelCount + 1}) {
    SCOPED_TRACE(n);
    ProgressStore store;
    Engine engine{store, 1};
    GameObject* level = nullptr;
    LogCapture log;
    engine.AddScene("fixture", [&](Engine& e) {
      level = e.CreateObject("Level");
      BuildLevel(e, level, LevelContext{n});
    });
    engine.StartScene(0);
    EXPECT_EQ(level->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("there is no level " + std::to_string(n)));
  }
}

// ---- Playthroughs ------------------------------------------------------------------------------

TEST(LevelPlaythroughTest, EveryLevelCompletesThroughItsOwnObjective) {
  constexpr float kWalkSpeed = 3.5f;       // the wolf's walk, world units per second
  constexpr float kMostWalking = 240.0f;   // seconds: the route walked leaves a minute for fights
  for (int n = 1; n <= kHuntLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    HuntLevel h(n);
    GameObject* level = h.c->CL;
    h.Run(2.5f);  // the opening fade
    h.Ok();
    h.Start();
    GameObject* targets = level->Child(1);
    switch (n) {
      case 1: {
        // Markers "1" and "2", then the last ("3") only once the rabbit "2" revealed is bitten.
        GameObject* markers = level->Child(2);
        h.Touch(markers->Child(0));
        h.Touch(markers->Child(1));
        EXPECT_FALSE(markers->Child(2)->ActiveInHierarchy());
        h.Touch(markers->Child(2));
        EXPECT_EQ(h.p->MarkersReached, 2) << "the hidden last marker counted";
        h.Kill(targets->Child(2));
        h.Run(0.1f);
        EXPECT_TRUE(markers->Child(2)->ActiveInHierarchy());
        h.Touch(markers->Child(2));
        break;
      }
      case 2:
        h.Touch(targets->Child(0));
        h.Touch(targets->Child(1));
        break;
      case 3:
        h.Touch(level->Child(2)->Child(0));  // the ford's "JumpStop"
        h.Run(2.5f);
        h.Pick(targets->Child(1));
        break;
      case 4:
        for (GameObject* ghost : level->Child(2)->Children()) h.Pick(ghost);
        h.Touch(level->Child(4)->Child(1));  // the den's "Complete" zone
        break;
      case 7:
        for (GameObject* coin : level->Child(2)->Children()) h.Touch(coin);
        break;
      default:
        for (GameObject* group : targets->Children()) h.Kill(group);
        break;
    }
    h.Run(5.5f);
    EXPECT_TRUE(h.c->CompleteDialog->ActiveSelf());
    EXPECT_FALSE(h.c->FailDialog->ActiveSelf());
    EXPECT_EQ(h.store.GetInt("CurrentLevel", 0), n + 1);
    EXPECT_LT(h.route / kWalkSpeed, kMostWalking);
  }
}

}  // namespace
}  // namespace fh
