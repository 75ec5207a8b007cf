#pragma once
// Where a wild animal's parts sit among its objects' children (0-based), as its builder
// (scenes/AnimalKit) makes them and the hunt, the level checks and the tools read them:
//
//   <group>                       one per animal (one kill target)
//     kGroupAnimalChild <animal>  the animal's own object; its children by kind (AnimalChildren)
//     kGroupWaypointsChild        the waypoint group, one child per waypoint
//
// Under the animal's health bar holder, the back; under the back, the fill image.
#include <algorithm>
#include <array>

namespace fh {

inline constexpr int kGroupAnimalChild = 0;
inline constexpr int kGroupWaypointsChild = 1;
inline constexpr int kBarBackChild = 0;
inline constexpr int kBarFillChild = 0;

// The children of the animal's own object: its drawn body, the place of its shadow, the beacon
// the levels that mark every target show, and the health bar's holder. A permutation of 0..3.
struct AnimalChildren {
  int body = 0;
  int shadow = 1;
  int beacon = 2;
  int healthBar = 3;

  // Whether the four parts take the children 0..3, one each.
  constexpr bool IsPermutation() const {
    std::array<int, 4> at{body, shadow, beacon, healthBar};
    std::sort(at.begin(), at.end());
    return at == std::array<int, 4>{0, 1, 2, 3};
  }
};

// Every kind's but the ibex's.
inline constexpr AnimalChildren kAnimalChildren{};
// The ibex's: its health bar and its shadow's place swap children.
inline constexpr AnimalChildren kIbexChildren{.body = 0, .shadow = 3, .beacon = 2, .healthBar = 1};

}  // namespace fh
