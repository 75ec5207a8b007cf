#pragma once
// Where a hunt level's parts sit among its objects' children (0-based), as the level builders
// (scenes/levels) make them and the hunt, the level checks and the autoplay bot read them. Level
// n is child n - 1 of the controller's LevelsObject; under a level object:
//
//   kLevelStartChild     shown while the objective dialog is up (the start ring under the wolf)
//   kLevelTargetsChild   "Targets", hidden until the hunt starts; one child per kill target.
//                        A level that reveals its targets object shows its child
//                        kMarkedTargetChild (the marked target, the power) when the hunt starts;
//                        one that reveals each target shows each one's child kTargetShownChild.
//   2..                  what the level adds: coins, pick-ups, zones, tutorial markers, wildlife
//   kLevelDenChild       on the level that carries ghosts home: the den, whose child
//                        kDenZoneChild (the zone that completes the level) the last ghost shows
//
// An animal's own layout (its group, its health bar, its beacon) is kinds/AnimalLayout.h.
#include <string_view>

namespace fh {

inline constexpr int kLevelStartChild = 0;
inline constexpr int kLevelTargetsChild = 1;
inline constexpr int kLevelDenChild = 4;
inline constexpr int kMarkedTargetChild = 1;
inline constexpr int kTargetShownChild = 0;
inline constexpr int kDenZoneChild = 1;

// The tutorial's markers are named "1" to "4" ("3" ends the path, "4" the side path).
inline bool IsTutorialMarkerName(std::string_view n) { return n == "1" || n == "2" || n == "3" || n == "4"; }

}  // namespace fh
