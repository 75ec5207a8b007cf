/*
 * Walks the object tree of a built hunt level and gathers, as lines of text, the places where it
 * departs from what the hunt and the level's rules rely on. ValidateHuntLevels builds the hunt
 * scene, takes rules, start poses and the wolf's area from the objects in it, and hands them to
 * ValidateLevel one level at a time. ValidateLevel checks the fixed child layout first, runs the
 * set-up and contents checks only when a targets object was found, then walks the whole level for
 * animals, triggers and reach. The checks of one level share a Report that they only append to, so
 * one run can name several problems.
 */
#include "scenes/levels/LevelValidator.h"

#include <cmath>
#include <functional>

#include "hunt/AnimalController.h"
#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/LevelLayout.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/MeshVisual.h"
#include "platform/MinimapMarker.h"
#include "platform/NavAgent.h"
#include "platform/Navigation.h"
#include "platform/ProgressStore.h"
#include "platform/TextFormat.h"
#include "progress/Tags.h"
#include "scenes/SceneList.h"

namespace fh {

namespace {

// Index:
//   [Problems]   how a problem is written
//   [Layout]     child 0, child 1 and the count of targets
//   [Animals]    health bar, waypoints, components
//   [Set-up]     markers and revealed children per level
//   [Contents]   tutorial markers, coins, power, ghosts, den
//   [Triggers]   tags and trigger volumes
//   [Reach]      walkable paths from the start

constexpr float kReachSlack = 1.5f;  // a path may end this far (horizontally) from its goal
// An object with one of these tags gets both the trigger and the reach check. Tutorial markers are
// not covered here: they are recognised by name, in ValidateLevel.
constexpr std::string_view kTriggerTags[] = {tags::kCoin,  tags::kGhost,    tags::kPower,
                                             tags::kPlant, tags::kComplete, tags::kJumpStop};

// ---- [Problems] -------------------------------------------------------------------------------

struct Report {
  int level;
  // A reference into the caller's LevelCheck, which must outlive the report.
  const LevelRules& rules;
  const GameObject* root;
  std::vector<std::string> problems;

  // The object's path below the level object ("Targets/deer2").
  std::string Where(const GameObject* o) const {
    std::string path;
    // Climbs from the object to the root and puts each name in front: "deer2" first, then
    // "Targets/deer2". The root's own name is left out, so an empty path means the root itself.
    for (; o && o != root; o = o->Parent()) path = o->Name() + (path.empty() ? "" : "/" + path);
    return path.empty() ? "the level object" : path;
  }
  void Add(const GameObject* o, const std::string& what) {
    problems.push_back("Level " + FormatInt(level) + ": " + Where(o) + ": " + what);
  }
};

// Visits a parent before its children, hidden or nested at any depth the child lists reach. The
// tree must not change during the walk; the visitors here only read it.
void Walk(GameObject* o, const std::function<void(GameObject*)>& visit) {
  visit(o);
  for (GameObject* c : o->Children()) Walk(c, visit);
}

bool HasTriggerTag(const GameObject& o) {
  for (std::string_view t : kTriggerTags)
    if (o.CompareTag(t)) return true;
  return false;
}

// Child i without the engine's log line for a missing index.
GameObject* ChildOrNull(const GameObject* o, int i) { return o && i >= 0 && i < o->ChildCount() ? o->Child(i) : nullptr; }

// ---- [Layout] ---------------------------------------------------------------------------------

GameObject* CheckLayout(Report& r, GameObject* level) {
  // Returns the targets object, or null when the level has none, which tells ValidateLevel to skip
  // the checks that look inside it.
  const std::string start = "child " + FormatInt(kLevelStartChild), targetsAt = "child " + FormatInt(kLevelTargetsChild);
  if (!ChildOrNull(level, kLevelStartChild)) r.Add(level, "no " + start + " (shown while the objective dialog is up)");
  GameObject* targets = ChildOrNull(level, kLevelTargetsChild);
  if (!targets) {
    r.Add(level, "no " + targetsAt + " (the targets)");
    return nullptr;
  }
  if (targets->ActiveSelf()) r.Add(targets, targetsAt + " must start hidden (the hunt start reveals it)");
  if (targets->ChildCount() == 0)
    r.Add(targets, targetsAt + " has no children: a kill target of 0 completes the level as soon as it loads");
  // Where kills do not complete the level, the targets may be something else, such as coins or the
  // power, so their children are not required to be animals.
  if (r.rules.killsComplete) {
    for (GameObject* t : targets->Children()) {
      GameObject* animal = ChildOrNull(t, kGroupAnimalChild);
      if (!animal || !animal->GetComponent<EnemyScript>())
        r.Add(t, "not an animal (child " + FormatInt(kGroupAnimalChild) +
                     " with an EnemyScript): the kill target counts it, but nothing can kill it");
    }
  }
  return targets;
}

// ---- [Animals] --------------------------------------------------------------------------------

void CheckAnimal(Report& r, GameObject* targets, GameObject* animal) {
  // The caller passes only objects that carry an EnemyScript, so the script is used below without
  // a null test.
  const auto* script = animal->GetComponent<EnemyScript>();
  // An animal sits in a group and the group sits in the targets, so it is the grandparent that
  // must be the targets object.
  const bool inTargets = animal->Parent() && animal->Parent()->Parent() == targets;
  if (r.rules.killsComplete && !inTargets)
    r.Add(animal, "an animal outside the targets: its kill would count toward the kill target");

  const int barChild = EnemyScript::HealthBarChild(script->AnimalTyp);
  // ChildOrNull hands a null parent on as null, so a gap at any of the three steps ends as one
  // problem instead of a crash.
  GameObject* fill = ChildOrNull(ChildOrNull(ChildOrNull(animal, barChild), kBarBackChild), kBarFillChild);
  if (!fill || !fill->GetComponent<Image>())
    r.Add(animal, "no health bar fill image at child " + FormatInt(barChild) + "/" + FormatInt(kBarBackChild) + "/" +
                      FormatInt(kBarFillChild));

  // The waypoints are a sibling of the animal, not its child, so they are looked up through the
  // shared parent.
  GameObject* points = ChildOrNull(animal->Parent(), kGroupWaypointsChild);
  if (!points || points->ChildCount() == 0) {
    r.Add(animal, "no waypoint group with a waypoint (child " + FormatInt(kGroupWaypointsChild) + " of its parent)");
  } else {
    for (GameObject* p : points->Children())
      if (!p->GetComponent<MeshVisual>()) r.Add(p, "a waypoint without a mesh to hide");
  }
  if (!animal->GetComponent<NavAgent>()) r.Add(animal, "no NavAgent");
  if (!animal->GetComponent<Animator>()) r.Add(animal, "no Animator");
  if (!animal->GetComponent<BoxCollider>()) r.Add(animal, "no BoxCollider (the wolf's touch)");
  if (!animal->GetComponent<MinimapMarker>()) r.Add(animal, "no MinimapMarker");
}

// ---- [Set-up] ---------------------------------------------------------------------------------

void CheckSetUp(Report& r, GameObject* targets) {
  // A missing object has no path of its own, so it is reported against the targets. The lambda
  // does not stop its caller, which has to test for null itself before looking further.
  auto marker = [&](GameObject* o, const std::string& role) {
    if (!o) {
      r.Add(targets, role + " is missing");
    } else if (!o->GetComponent<MinimapMarker>()) {
      r.Add(o, role + " has no MinimapMarker");
    }
  };
  // Each way of revealing touches different objects when the hunt starts, so only those of this
  // level's way are checked.
  switch (r.rules.reveal) {
    case TargetReveal::Tutorial:
      // Child indexes count from 0: revealing 1 and 2 takes a count of at least 3, since with two
      // children index 2 would not exist.
      if (targets->ChildCount() < 3) r.Add(targets, "the tutorial reveals targets 1 and 2: it needs three");
      break;
    case TargetReveal::EachTarget:
      for (GameObject* t : targets->Children()) {
        marker(t, "a marked target");
        if (!ChildOrNull(t, kTargetShownChild))
          r.Add(t, "no child " + FormatInt(kTargetShownChild) + " (shown when the hunt starts)");
      }
      break;
    case TargetReveal::TargetsObject: {
      GameObject* marked = ChildOrNull(targets, kMarkedTargetChild);
      if (!marked) {
        r.Add(targets, "no child " + FormatInt(kMarkedTargetChild) + " (the marked target, shown when the hunt starts)");
        break;
      }
      // An animal's group is marked through its animal, anything else through itself.
      GameObject* animal = ChildOrNull(marked, kGroupAnimalChild);
      // Having a child at that index does not make the target an animal's group, as a coin has its
      // glow at child 0; the EnemyScript decides.
      marker(animal && animal->GetComponent<EnemyScript>() ? animal : marked, "the marked target");
      break;
    }
    case TargetReveal::EachFirstChild:
      for (GameObject* t : targets->Children()) {
        GameObject* first = ChildOrNull(t, kGroupAnimalChild);
        marker(first, "child " + FormatInt(kGroupAnimalChild) + " of " + r.Where(t));
        const int beacon = EnemyScript::ChildrenOf(first).beacon;
        // With no first child the marker check has already reported it, so the beacon is not
        // reported as well.
        if (first && !ChildOrNull(first, beacon))
          r.Add(first, "no child " + FormatInt(beacon) + " (shown when the hunt starts)");
      }
      break;
  }
}

// ---- [Contents] -------------------------------------------------------------------------------

void CheckContents(Report& r, GameObject* level, GameObject* targets) {
  // Coins and ghosts are counted over the whole level, not just under the targets, because a level
  // may keep them in holders of its own.
  int coins = 0, ghosts = 0;
  bool markers[4] = {false, false, false, false};
  Walk(level, [&](GameObject* o) {
    if (o->CompareTag(tags::kCoin)) ++coins;
    if (o->CompareTag(tags::kGhost)) ++ghosts;
    // Turns the name into an index: "1" sets entry 0 and "4" entry 3. The name test must come
    // first, since it keeps the index within the four entries.
    if (IsTutorialMarkerName(o->Name())) markers[o->Name()[0] - '1'] = true;
  });
  const LevelRules& rules = r.rules;
  if (rules.objective == LevelObjective::Tutorial)
    for (int i = 0; i < 4; ++i)
      if (!markers[i]) r.Add(level, "no tutorial marker named \"" + FormatInt(i + 1) + "\"");
  // More coins than needed are fine, fewer are not: with coinsToComplete at 10 and 9 coins placed,
  // the completing coin could never be picked up. A rule of 0 asks for no coins.
  if (rules.coinsToComplete > 0 && coins < rules.coinsToComplete)
    r.Add(level, "coin " + FormatInt(rules.coinsToComplete) + " completes the level: it needs " +
                     FormatInt(rules.coinsToComplete) + " coins, it has " + FormatInt(coins));
  if (rules.powerCompletes) {
    // The one the set-up shows: the marked target.
    GameObject* power = ChildOrNull(targets, kMarkedTargetChild);
    // A power placed elsewhere in the level does not satisfy this, because the set-up shows only
    // the marked target.
    if (!power || !power->CompareTag(tags::kPower))
      r.Add(targets, "child " + FormatInt(kMarkedTargetChild) + " must be the \"power\" pick-up");
  }
  // Both halves are needed: with ghostsToReveal at 3, two ghosts would never reveal the den, and
  // three would have nothing to reveal without it.
  if (rules.ghostsToReveal > 0) {
    if (ghosts < rules.ghostsToReveal)
      r.Add(level, "ghost " + FormatInt(rules.ghostsToReveal) + " reveals child " + FormatInt(kLevelDenChild) + ": it needs " +
                       FormatInt(rules.ghostsToReveal) + " ghosts, it has " + FormatInt(ghosts));
    GameObject* den = ChildOrNull(level, kLevelDenChild);
    if (!den || !ChildOrNull(den, kDenZoneChild))
      r.Add(level, "no child " + FormatInt(kLevelDenChild) + " with a child " + FormatInt(kDenZoneChild) +
                       " (revealed by the last ghost)");
  }
}

// ---- [Triggers] -------------------------------------------------------------------------------

void CheckTrigger(Report& r, GameObject* o) {
  const Collider* c = o->GetComponent<Collider>();
  if (!c) {
    r.Add(o, "tagged \"" + o->Tag() + "\" but has no collider: the wolf can never touch it");
  } else if (!c->isTrigger || !c->Enabled()) {
    r.Add(o, "its collider must be an enabled trigger volume");
  }
}

// ---- [Reach] ----------------------------------------------------------------------------------

void CheckReach(Report& r, Engine& engine, const LevelCheck& check, GameObject* o) {
  const Vec3 goal = o->Position();
  // The area is a Vec2 on the ground plane, so its y is compared with the world z. A goal exactly
  // on the edge counts as inside.
  if (goal.x < check.areaMin.x || goal.x > check.areaMax.x || goal.z < check.areaMin.y || goal.z > check.areaMax.y) {
    r.Add(o, "outside the wolf's area");
    return;
  }
  std::vector<Vec3> corners;
  Navigation& nav = engine.System<Navigation>();
  // Finding a path is not enough, as it may stop short of the goal; its last corner is measured
  // below. Each failure returns, so a call adds at most one problem.
  if (!nav.FindPath(check.start, goal, corners) || corners.empty()) {
    r.Add(o, "not reachable on the walkable ground from the wolf's start");
    return;
  }
  const Vec3 end = corners.back();
  // Height is ignored. A path ending 1 off in x and 1 in z is about 1.41 away and passes; 1 and 2
  // off is about 2.24 and is reported.
  if (std::hypot(end.x - goal.x, end.z - goal.z) > kReachSlack)
    r.Add(o, "not reachable on the walkable ground from the wolf's start (the path ends " +
                 FormatFloat(std::hypot(end.x - goal.x, end.z - goal.z)) + " away)");
}

}  // namespace

std::vector<std::string> ValidateLevel(Engine& engine, const LevelCheck& check) {
  Report r{check.level, check.rules, check.object, {}};
  if (!check.object) {
    r.problems.push_back("Level " + FormatInt(check.level) + ": there is no level object");
    return r.problems;
  }
  GameObject* level = check.object;
  GameObject* targets = CheckLayout(r, level);
  if (targets) {
    CheckSetUp(r, targets);
    CheckContents(r, level, targets);
  }
  // Runs even without a targets object, so animals, pick-ups and zones anywhere in the level still
  // get their own checks.
  Walk(level, [&](GameObject* o) {
    const bool animal = o->GetComponent<EnemyScript>() != nullptr;
    // The names count only on the tutorial level; elsewhere an object that happens to be called
    // "1" needs no trigger.
    const bool marker = check.rules.objective == LevelObjective::Tutorial && IsTutorialMarkerName(o->Name());
    if (animal) CheckAnimal(r, targets, o);
    if (HasTriggerTag(*o) || marker) CheckTrigger(r, o);
    if (animal || HasTriggerTag(*o) || marker) CheckReach(r, engine, check, o);
    // Waypoints: the animal walks to each of them.
    if (animal)
      if (GameObject* points = ChildOrNull(o->Parent(), kGroupWaypointsChild))
        for (GameObject* p : points->Children()) CheckReach(r, engine, check, p);
  });
  return r.problems;
}

std::vector<std::string> ValidateHuntLevels() {
  ProgressStore store;
  Engine engine{store, 1};
  AddGameScenes(engine);
  engine.StartScene(kHuntSceneIndex);

  std::vector<std::string> problems;
  auto* controller = engine.FindObjectOfType<GameplayHandlerScript>(true);
  if (!controller || !controller->LevelsObject) {
    problems.push_back("The hunt scene has no controller with a LevelsObject");
    return problems;
  }
  // Without a wolf in the scene the base keeps LevelCheck's very wide default area, so the area
  // check hardly limits anything.
  LevelCheck base;
  if (auto* wolf = engine.FindObjectOfType<AnimalController>(true)) {
    base.areaMin = wolf->AreaMin;
    base.areaMax = wolf->AreaMax;
  }
  GameObject* levels = controller->LevelsObject;
  const int count = controller->LevelCount();
  // The loop below follows the rules' count, not the children's: a level without an object is
  // reported by ValidateLevel, while surplus objects show up only in this line.
  if (levels->ChildCount() != count)
    problems.push_back("LevelsObject has " + FormatInt(levels->ChildCount()) + " levels; the hunt has rules for " +
                       FormatInt(count));
  for (int n = 1; n <= count; ++n) {
    LevelCheck check = base;
    check.level = n;
    check.rules = controller->RulesOf(n);
    check.object = ChildOrNull(levels, n - 1);
    const std::vector<GameObject*>& poses = controller->PlayerPos;
    // Level n uses entry n - 1, so level 1 starts at entry 0. Without a pose the level is skipped
    // entirely, since reach would be measured from the wrong place.
    if (n - 1 < static_cast<int>(poses.size()) && poses[n - 1]) {
      check.start = poses[n - 1]->Position();
    } else {
      problems.push_back("Level " + FormatInt(n) + ": no start pose (PlayerPos entry " + FormatInt(n - 1) + ")");
      continue;
    }
    std::vector<std::string> found = ValidateLevel(engine, check);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace fh
