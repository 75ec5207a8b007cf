#pragma once
// The tags the game gives its objects and tests them by, as the scenes set them. A tag names
// what an object is to the code that touches it (the wolf's trigger volume, an animal's bite
// test, the autoplay bot, the level validator). An object nobody tagged carries the engine's
// GameObject::kUntaggedTag.
#include <string_view>

namespace fh::tags {

// The wolf and what it brings along.
inline constexpr std::string_view kPlayer = "Player";                // the wolf and its bite zone
inline constexpr std::string_view kSkillCollider = "SkillCollider";  // the skill's burst: kills at once

// What a level holds for the wolf to touch.
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kGhost = "Ghost";        // carried with the pick button
inline constexpr std::string_view kPower = "power";        // picked up; unlocks the second skill
inline constexpr std::string_view kPlant = "Plant";        // carried with the pick button
inline constexpr std::string_view kComplete = "Complete";  // a zone that completes the level
inline constexpr std::string_view kJumpStop = "JumpStop";  // a zone that swaps the wolf's model

// The wild animals carry their kind's tag, from its row (kinds/AnimalKinds.h).

}  // namespace fh::tags
