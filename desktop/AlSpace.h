#pragma once
// The engine's world has +x right, +y up, +z forward; OpenAL's is right-handed: z flips.
#include "platform/Math.h"

namespace fh {

inline void ToAl(const Vec3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace fh
