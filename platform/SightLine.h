#pragma once
// Whether a line of sight passes through something that stands in the way: a segment from an
// eye to a point tested against an upright ellipsoid (a tree's crown and trunk, a bush, a rock,
// each taken as the ellipsoid inside its visual's box). The hunt fades what covers the wolf by
// it, and the front end hides a health bar whose animal it covers, so both judge "covered" alike;
// the front end also muffles a sound by how near its path passes to the middle of the trees.
#include <algorithm>

#include "platform/Math.h"

namespace fh {

// How near the segment from `from` to `to` passes to the centre of the ellipsoid centred on
// `centre` with half-extents `half` (world units, all > 0), in the ellipsoid's own units, squared:
// under 1 inside it, 0 through its centre. `spare` (0..1) leaves that share of the segment at its
// far end out, so a body standing against the thing (the wolf by a trunk) does not count as
// covered by it.
inline float SightLineNearest(Vec3 from, Vec3 to, Vec3 centre, Vec3 half, float spare = 0.0f) {
  // In the ellipsoid's own units it is the unit sphere: the nearest point of the segment to its
  // centre decides.
  const Vec3 a = (from - centre) / half;
  const Vec3 d = (to - from) / half;
  const float dd = glm::dot(d, d);
  const float end = 1.0f - std::clamp(spare, 0.0f, 1.0f);
  const float t = dd > 1e-12f ? std::clamp(-glm::dot(a, d) / dd, 0.0f, end) : 0.0f;
  const Vec3 nearest = a + d * t;
  return glm::dot(nearest, nearest);
}

// True when the segment enters the ellipsoid (see SightLineNearest).
inline bool SightLineMeets(Vec3 from, Vec3 to, Vec3 centre, Vec3 half, float spare = 0.0f) {
  return SightLineNearest(from, to, centre, half, spare) < 1.0f;
}

}  // namespace fh
