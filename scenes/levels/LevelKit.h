#pragma once
// The pieces the level builders share: the start ring, the targets object, coins, pick-ups,
// zones, tutorial markers and animals, each with the tag, trigger volume, minimap marker and
// layer the hunt expects. Data only.
#include <string>
#include <string_view>

#include "hunt/LevelLayout.h"
#include "kinds/AnimalKinds.h"
#include "platform/Color.h"
#include "platform/Math.h"
#include "progress/Tags.h"
#include "scenes/levels/Levels.h"

namespace fh {

class GameObject;

namespace levels {

inline constexpr int kPropLayer = 6;     // small props (drawn within 50)
inline constexpr int kTargetLayer = 10;  // pick-ups, coins and their glows, with the animals (drawn within 100)
inline constexpr int kEffectLayer = 11;  // zones, markers, glows (drawn within 50)
inline constexpr float kPickupReach = 1.5f;  // trigger radius of coins and pick-ups

// Child kLevelStartChild (made first): the ring under the wolf's start, shown while the
// objective dialog is up.
GameObject* StartRing(Engine& e, GameObject* level, const LevelContext& c);
// Child kLevelTargetsChild (made second): the targets, hidden until the hunt starts, placed at
// `markAt` (levels with one marked target, whose own marker the hunt switches on).
GameObject* Targets(Engine& e, GameObject* level, Vec3 markAt = Vec3{0.0f});
// A plain holder for what a level adds (coins, pick-ups, zones, wildlife).
GameObject* Holder(Engine& e, GameObject* level, const std::string& name);

// A "Coin", standing upright, turning and bobbing, with a minimap marker and child 0 a glow;
// `shown` switches marker and glow on now (otherwise the level's set-up switches them on when
// the hunt starts).
GameObject* Coin(Engine& e, GameObject* parent, Vec3 ground, bool shown);
// A pick-up tagged tags::kGhost, kPower or kPlant, with its trigger; the plant carries a minimap
// marker, and so does the power (switched off: the hunt marks it when it starts).
GameObject* Pickup(Engine& e, GameObject* parent, std::string_view tag, Vec3 ground);
// A zone tagged tags::kComplete or kJumpStop: a flat disc with a trigger `radius` across.
GameObject* Zone(Engine& e, GameObject* parent, std::string_view tag, Vec3 ground, float radius = 2.5f);
// A tutorial marker named "1".."4", with its trigger and an enabled minimap marker.
GameObject* TutorialMarker(Engine& e, GameObject* parent, const std::string& name, Vec3 ground);
// An animal wandering over three waypoints `roam` around `ground`; returns its group (the
// child of `parent` that holds the animal and its waypoints).
GameObject* Animal(Engine& e, GameObject* parent, AnimalType type, Vec3 ground, const LevelContext& c,
                    float roam = 5.0f);

}  // namespace levels
}  // namespace fh
