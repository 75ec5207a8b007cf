#pragma once
// Checks built hunt levels against what the hunt's code relies on and what each level's rules
// (LevelRules) ask of it, and names what is wrong:
//   - child 0 (shown during the objective) and child 1 (the targets, hidden until the hunt
//     starts, with at least one child: an empty one completes the level by itself);
//   - on the levels that complete through kills every child of child 1 is one animal, and no
//     animal lives outside child 1 (its kill would count too);
//   - each animal: its health bar (child 0 of child 0 of child 3, child 1 for the ibex, with a
//     fill image), its waypoint group (child 1 of its parent, each waypoint with a mesh), its
//     agent, animator, box collider and minimap marker;
//   - the minimap markers and revealed children that the level's set-up switches on;
//   - what the rules complete it with: the tutorial markers "1".."4", enough coins, the power,
//     enough ghosts and the den they reveal;
//   - the tag's trigger volume on every coin, pick-up, zone and tutorial marker;
//   - every animal, waypoint, coin, pick-up, zone and marker reachable on the walkable ground
//     from the wolf's start, inside the wolf's area.
// A problem reads "Level 4: Targets/deer2: no waypoint group (child 1 of Targets/deer2)".
#include <string>
#include <vector>

#include "hunt/LevelRules.h"
#include "platform/Math.h"

namespace fh {

class Engine;
class GameObject;

struct LevelCheck {
  int level = 1;
  LevelRules rules;              // the rules the hunt plays this level by
  GameObject* object = nullptr;  // the level object
  Vec3 start{0.0f};              // the wolf's start on this level
  // The wolf's walkable rectangle on (x, z); everything must lie inside it.
  Vec2 areaMin{-1.0e6f};
  Vec2 areaMax{1.0e6f};
};

// The problems of one level, in the engine that built it (its Navigation answers the
// reachability questions). Empty when the level is sound.
std::vector<std::string> ValidateLevel(Engine& engine, const LevelCheck& check);

// Builds the hunt scene in an engine of its own and checks every level by the rules the scene
// gives its controller, one row per level object.
std::vector<std::string> ValidateHuntLevels();

}  // namespace fh
