#pragma once
// The ten hunt levels, one builder each. A builder fills a level object (child n - 1 of the hunt
// scene's LevelsObject) with the layout the hunt addresses:
//   child 0   shown while the objective dialog is up (the start ring under the wolf)
//   child 1   "Targets", hidden until the hunt starts; one child per kill target
//   child 2.. what the level adds: coins, pick-ups, zones, tutorial markers, wildlife
// and places everything relative to the wolf's start pose on the hunt ground. Data only.
//
//   1  tutorial: markers "1".."4" (child 2); three rabbits, 2 and 3 revealed by markers 1 and 2
//   2  four marked coins (the targets); the second completes; rabbits about (child 2)
//   3  the "power" pick-up (child 1 of the targets) past a "JumpStop" ford; wildlife (child 3)
//   4  three standing animals; three ghosts (child 2), a plant (child 3), and the den (child 4)
//      with its "Complete" zone (its child 1), revealed by the third ghost
//   5, 6, 8, 10  hunts of four to six mixed animals, each marked
//   7  three animals, the middle one marked; ten marked coins (child 2)
//   9  a fox, the marked bear and a pig
#include "platform/Engine.h"
#include "platform/Math.h"

namespace fh {

class GameObject;

// Where a level is played: the wolf's start pose on the hunt ground.
struct LevelContext {
  int level = 1;
  Vec3 start{0.0f};      // world position of the wolf's start (on the ground)
  float startYaw = 0.0f; // degrees about +Y; the wolf faces its forward (+Z turned by this)
  Vec3 groundSize{400.0f, 6.0f, 400.0f};  // the Terrain ground, centred on the world origin

  // The ground point under (x, z).
  Vec3 OnGround(float x, float z) const;
  // The ground point `forward` units ahead of the start and `right` units to its right.
  Vec3 Ahead(float forward, float right) const;
};

inline constexpr int kHuntLevelCount = 10;

void BuildLevel1(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel2(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel3(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel4(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel5(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel6(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel7(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel8(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel9(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel10(Engine& e, GameObject* level, const LevelContext& c);

// The builder of level c.level (1..10); asserted in range.
void BuildLevel(Engine& e, GameObject* level, const LevelContext& c);

}  // namespace fh
