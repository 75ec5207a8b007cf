#pragma once
// Where the hunt's live targets stand this frame (the marked animals, coins, the power, ghosts,
// the den, the tutorial's markers: what its counter counts), as plain data the front end reads
// to raise a soft beacon of light above each one. The game writes the list every frame after
// its ticks; a target that dies or is picked up is gone from it in that frame.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fh {

class TargetMarks : public Component {
  FH_COMPONENT(TargetMarks)
 public:
  std::vector<Vec3> beacons;  // world positions of the targets' feet
};

}  // namespace fh
