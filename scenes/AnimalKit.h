#pragma once
// Builds the wild animals of the hunt levels, laid out the way EnemyScript addresses them:
//
//   <group>                    under targetsParent; one group per animal (one kill target)
//     0 <animal>               EnemyScript, NavAgent, Animator, BoxCollider (trigger),
//                              MinimapMarker (switched off until the level marks it); the
//                              script sets the tag at activation; layer 10
//         "Body"               MeshVisual Model "<kind's name>" (rabbit, fox, deer, ibex, sheep,
//                              bear, moose, pig), standing on the animal's ground point
//         "Shadow"
//         "Beacon"             hidden; the levels that mark every target show it at the start
//         "HealthBar"          / "Back" (Image) / "Fill" (Image, the fill fraction EnemyScript reads)
//     1 "Points"               the waypoints "Point1".., each a small marker MeshVisual that the
//                              animal hides at activation
// The animal's four children sit where its kind's row puts them (body 0, shadow 1, beacon 2,
// health bar 3; the ibex's health bar 1 and shadow 3); kinds/AnimalLayout.h names every index.
//
// Every kind has its own size, colour and walking speed (its row's look). The animator plays
// "Idle", "Walk" (a kind that chases, which only ever moves to chase: "Run"), "Attack" (1 s,
// calling Damage at 0.5 s: one blow a second) and "Death" from the flags "Moving", "Fighting",
// "Attack" and "Dead".
#include <memory>
#include <string>
#include <vector>

#include "kinds/AnimalKinds.h"
#include "platform/Math.h"

namespace fh {

// The layer the hunt's animals (and the wolf's family) are drawn on.
inline constexpr int kAnimalLayer = 10;

class AnimatorController;
class Engine;
class EnemyScript;
class GameObject;

// The shared animation set-up of a kind (built once).
std::shared_ptr<const AnimatorController> AnimalAnimations(AnimalType type);

// An animal of `type` standing at `position` (on the ground: y is the ground's height there),
// wandering over `waypoints` (at least one; an empty list gets one at `position`). `name`
// names the group (default: the kind's name with the group's number under the parent).
EnemyScript* SpawnAnimal(Engine& engine, GameObject* targetsParent, AnimalType type, Vec3 position,
                         std::vector<Vec3> waypoints, const std::string& name = {});

}  // namespace fh
