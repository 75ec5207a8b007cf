#pragma once
// The hunt levels, one builder each (LevelN.cpp, which says what its level holds; the table of
// levels is scenes/levels/LevelTable.h). A builder fills a level object (child n - 1 of the hunt
// scene's LevelsObject) with the layout the hunt addresses (hunt/LevelLayout.h names each index):
//   child 0   shown while the objective dialog is up (the start ring under the wolf)
//   child 1   "Targets", hidden until the hunt starts; one child per kill target
//   child 2.. what the level adds: coins, pick-ups, zones, tutorial markers, wildlife
// and places everything relative to the wolf's start pose on the hunt ground. Data only.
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

using LevelBuilder = void (*)(Engine& e, GameObject* level, const LevelContext& c);

// Builds level c.level with its builder from the level table; a number the table has no row
// for is logged and builds nothing.
void BuildLevel(Engine& e, GameObject* level, const LevelContext& c);

}  // namespace fh
