#include "app/AutoplayHunt.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "app/BotHands.h"
#include "hunt/AnimalController.h"
#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/LevelLayout.h"
#include "hunt/PlayerHandlerScript.h"
#include "hunt/SimpleJoystick.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextFormat.h"
#include "progress/Tags.h"

namespace fh {
namespace {

constexpr float kBiteReach = 1.8f;       // centre to centre, world units: the bite trigger overlaps
constexpr float kWalkNear = 4.0f;        // closer than this the wolf walks (finer steps)
constexpr float kFacingDegrees = 25.0f;  // a bite needs the animal this close to straight ahead
constexpr double kBiteEvery = 0.35;      // seconds; the wolf's bite cools down in 0.3
constexpr double kPickEvery = 0.3;       // seconds between two presses of the pick button
constexpr float kPickReach = 3.0f;       // a pick-up this close is the one the button takes
constexpr float kTooClose = 0.9;         // on top of the animal: no way to face it, step back
constexpr int kBitesBeforeBackOff = 4;   // bites without a hit before the wolf steps back
constexpr double kBackOffSeconds = 0.35; // running back this long puts about 3 units between them
constexpr float kNearer = 0.5f;          // world units nearer than ever counts as progress
constexpr int kChooseEvery = 6;          // frames between two choices of the goal

float Flat(const Vec3& v) { return std::hypot(v.x, v.z); }

bool IsMarkerName(const std::string& n) { return n == "1" || n == "2" || n == "3"; }

const char* KindName(int kind) {
  static constexpr const char* kNames[] = {"tutorial markers", "coins", "the power", "ghosts", "the den", "animals"};
  static_assert(std::size(kNames) == kLevelGoalCount, "one name per goal kind");
  return kNames[kind];
}

// The shown objects below `root` (hidden subtrees skipped).
void ShownBelow(GameObject* root, std::vector<GameObject*>& out) {
  for (GameObject* c : root->Children()) {
    if (!c->ActiveInHierarchy()) continue;
    out.push_back(c);
    ShownBelow(c, out);
  }
}

}  // namespace

void HuntDriver::NewHunt() {
  hasGoal_ = false;
  goal_.object = 0;
  framesToChoose_ = 0;
  shown_.clear();
  bestDistance_.clear();
  lowestHealth_.clear();
  kills_ = coins_ = ghosts_ = markers_ = 0;
  lastBite_ = lastPick_ = backOffUntil_ = -1.0e9;
  bitesWithoutHit_ = 0;
  pursuit_.clear();
}

std::string HuntDriver::GoalText() const {
  const GameObject* object = hasGoal_ ? engine_.FindById(goal_.object) : nullptr;
  if (!object) return "nothing";
  std::string text = std::string(KindName(static_cast<int>(goal_.kind))) + ": " + object->Path() + " at " +
                     FormatFloat(goalDistance_) + " units";
  if (const auto* animal = object->GetComponent<EnemyScript>()) text += ", its health " + FormatFloat(animal->health);
  return text;
}

GameObject* HuntDriver::ChooseGoal(GameplayHandlerScript& hunt, int level, const Vec3& wolf, Goal& goal) const {
  GameObject* cl = hunt.CL;
  if (!cl) return nullptr;
  GameObject* targets = cl->ChildCount() > kLevelTargetsChild ? cl->Child(kLevelTargetsChild) : nullptr;
  const LevelRules& rules = hunt.RulesOf(level);
  const bool tutorial = rules.objective == LevelObjective::Tutorial;

  // One kind per object (the first test it passes), so each object counts for one kind only.
  auto kindOf = [&](GameObject* o, Kind& k) {
    if (tutorial && IsMarkerName(o->Name())) k = Kind::Marker;
    else if (o->CompareTag(tags::kCoin)) k = Kind::Coin;
    else if (o->CompareTag(tags::kPower)) k = Kind::Power;
    else if (o->CompareTag(tags::kGhost)) k = Kind::Ghost;
    else if (o->CompareTag(tags::kComplete)) k = Kind::Zone;
    else if (const auto* animal = o->GetComponent<EnemyScript>(); animal && !animal->IsDead() && targets &&
                                                                  o->IsBelow(targets))
      k = Kind::Animal;
    else return false;
    return true;
  };
  // The best of each kind in one pass: markers in their order, everything else nearest first;
  // on a tie the object shown first.
  GameObject* best[kLevelGoalCount] = {};
  float bestScore[kLevelGoalCount] = {};
  for (GameObject* o : shown_) {
    Kind k;
    if (!kindOf(o, k)) continue;
    const int i = static_cast<int>(k);
    const float score = k == Kind::Marker ? static_cast<float>(o->Name()[0] - '0') : Flat(o->Position() - wolf);
    if (!best[i] || score < bestScore[i]) {
      best[i] = o;
      bestScore[i] = score;
    }
  }
  for (Kind wanted : rules.botGoals)
    if (GameObject* o = best[static_cast<int>(wanted)]) {
      goal = Goal{wanted, o->Id(), o->Position()};
      return o;
    }
  return nullptr;
}

void HuntDriver::NoteProgress(GameplayHandlerScript& hunt, bool withShown) {
  // What the objective credited last names the pursuit.
  auto credit = [&](const char* what) {
    ++progress_;
    pursuit_ = what;
  };
  if (hunt.currentKillCount > kills_) {
    kills_ = hunt.currentKillCount;
    credit(KindName(static_cast<int>(Kind::Animal)));
  }
  if (hunt.Player)
    if (const auto* player = hunt.Player->GetComponent<PlayerHandlerScript>()) {
      if (player->coincount > coins_) credit(KindName(static_cast<int>(Kind::Coin)));
      if (player->GhostPickCount > ghosts_) credit(KindName(static_cast<int>(Kind::Ghost)));
      coins_ = std::max(coins_, player->coincount);
      ghosts_ = std::max(ghosts_, player->GhostPickCount);
    }
  if (!withShown) return;
  // Markers and pick-ups reached hide themselves: fewer shown is progress.
  int shownMarkers = 0;
  for (GameObject* o : shown_)
    if (IsMarkerName(o->Name()) || o->CompareTag(tags::kPower) || o->CompareTag(tags::kComplete)) ++shownMarkers;
  if (shownMarkers < markers_) credit(KindName(static_cast<int>(hasGoal_ ? goal_.kind : Kind::Marker)));
  markers_ = shownMarkers;
}

void HuntDriver::Idle() { hands_.ReleaseStick(); }

void HuntDriver::Steer(GameplayHandlerScript& hunt, const Vec3& worldDirection, float push) {
  auto* controller = hunt.Player ? hunt.Player->GetComponent<AnimalController>() : nullptr;
  if (!controller || !controller->MoveStick) return;
  // The controller turns the stick's push by the camera's heading; the bot turns it back.
  const float heading = controller->HeadingDegrees();
  const Vec3 flat{worldDirection.x, 0.0f, worldDirection.z};
  if (glm::length(flat) < 1e-4f) return;
  const Vec3 local = AngleAxis(-heading, kUp) * glm::normalize(flat);
  hands_.Steer(*controller->MoveStick, Vec2{local.x, local.z} * push);
}

void HuntDriver::Bite(GameplayHandlerScript& hunt, const Goal& goal, const Vec3& wolf, float distance) {
  const Vec3 toAnimal = goal.point - wolf;
  const double now = engine_.GameTime();
  if (distance < kTooClose && now >= backOffUntil_) backOffUntil_ = now + kBackOffSeconds;
  if (now < backOffUntil_) {
    // Away from the animal (or straight ahead when on top of it): the next approach is a fresh
    // touch, facing it.
    Steer(hunt, distance > 0.05f ? -toAnimal : hunt.Player->Forward(), 1.0f);
    return;
  }
  if (distance > kBiteReach) {
    Steer(hunt, toAnimal, distance > kWalkNear ? 1.0f : 0.5f);
    return;
  }
  const Vec3 forward = hunt.Player->Forward();
  const float turn = std::fabs(NormalizeDegrees(std::atan2(toAnimal.x, toAnimal.z) * 57.29578f -
                                                std::atan2(forward.x, forward.z) * 57.29578f));
  if (std::min(turn, 360.0f - turn) > kFacingDegrees) {
    Steer(hunt, toAnimal, 0.2f);  // a small step turns the wolf toward it
    return;
  }
  hands_.ReleaseStick();
  if (now - lastBite_ < kBiteEvery) return;
  lastBite_ = now;
  hands_.PressKey("Space");
  if (++bitesWithoutHit_ >= kBitesBeforeBackOff) {
    // Bites that land nothing: step back and come again (a fresh touch).
    bitesWithoutHit_ = 0;
    backOffUntil_ = now + kBackOffSeconds;
  }
}

void HuntDriver::Pick(GameplayHandlerScript& hunt, float distance, const Vec3& direction) {
  const auto* player = hunt.Player->GetComponent<PlayerHandlerScript>();
  GameObject* pick = player ? player->PickBtn : nullptr;
  if (pick && pick->ActiveInHierarchy() && distance < kPickReach) {
    hands_.ReleaseStick();
    const double now = engine_.GameTime();
    if (now - lastPick_ >= kPickEvery && hands_.Tap(*pick)) lastPick_ = now;
    return;
  }
  Steer(hunt, direction, distance > kWalkNear ? 1.0f : 0.5f);
}

void HuntDriver::Drive(GameplayHandlerScript& hunt, int level) {
  if (!hunt.Player) return;
  const Vec3 wolf = hunt.Player->Position();
  // The goal is chosen again every few frames, and at once when it is gone (reached, dead).
  GameObject* held = hasGoal_ ? engine_.FindById(goal_.object) : nullptr;
  const auto* heldAnimal = held ? held->GetComponent<EnemyScript>() : nullptr;
  const bool goalGone = !held || !held->ActiveInHierarchy() || (heldAnimal && heldAnimal->IsDead());
  if (goalGone || --framesToChoose_ <= 0) {
    framesToChoose_ = kChooseEvery;
    shown_.clear();
    if (hunt.CL) ShownBelow(hunt.CL, shown_);
    NoteProgress(hunt, true);
    held = ChooseGoal(hunt, level, wolf, goal_);
    hasGoal_ = held != nullptr;
  } else {
    NoteProgress(hunt, false);
    goal_.point = held->Position();
  }
  if (!hasGoal_) {
    hands_.ReleaseStick();
    return;
  }
  if (pursuit_.empty()) pursuit_ = KindName(static_cast<int>(goal_.kind));
  const Vec3 direction = goal_.point - wolf;
  goalDistance_ = Flat(direction);

  const std::uint64_t id = goal_.object;
  auto best = bestDistance_.find(id);
  if (best == bestDistance_.end()) {
    bestDistance_.emplace(id, goalDistance_);
  } else if (goalDistance_ < best->second - kNearer) {
    best->second = goalDistance_;
    ++progress_;
  }

  switch (goal_.kind) {
    case Kind::Animal: {
      if (const auto* animal = held->GetComponent<EnemyScript>()) {
        auto [seen, fresh] = lowestHealth_.emplace(id, animal->health);
        if (!fresh && animal->health < seen->second) {
          seen->second = animal->health;
          bitesWithoutHit_ = 0;
          ++progress_;
        }
      }
      Bite(hunt, goal_, wolf, goalDistance_);
      break;
    }
    case Kind::Power:
    case Kind::Ghost:
      Pick(hunt, goalDistance_, direction);
      break;
    case Kind::Marker:
    case Kind::Coin:
    case Kind::Zone:
      Steer(hunt, direction, 1.0f);
      break;
  }
}

}  // namespace fh
