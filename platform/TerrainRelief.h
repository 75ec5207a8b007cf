#pragma once
// The relief of a Shape::Terrain ground, shared by whoever needs it (the front end draws it; the
// game may stand things on it). Deterministic and pure: the same point always gives the same
// height, on every machine.
//
// (x, z) are in the terrain object's own frame, metres from its centre; `size` is the visual's
// size: the ground covers size.x by size.z and rises from 0 to at most size.y above the object.
// Hills are about 40 to 140 m across, so a hunt ground of a few hundred metres rolls gently.
#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace fh {

inline float TerrainRelief(float x, float z, const Vec3& size) {
  const float n = 0.5f + 0.22f * std::sin(x * 0.045f + 1.3f) * std::cos(z * 0.038f + 0.4f) +
                  0.14f * std::sin((x + z) * 0.09f + 2.1f) + 0.09f * std::cos(x * 0.17f - z * 0.13f) +
                  0.05f * std::sin(x * 0.31f + 0.7f) * std::sin(z * 0.27f + 1.9f);
  return size.y * std::clamp(n, 0.0f, 1.0f);
}

}  // namespace fh
