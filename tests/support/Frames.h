#pragma once
// Stepping an engine through a stretch of game time in whole frames.
#include <cmath>

#include "platform/Engine.h"

namespace fh::test {

// Steps `engine` through the whole number of `dt` frames nearest to `seconds` (half a frame
// rounds up; a duration under half a frame runs none).
inline void RunFrames(Engine& engine, float seconds, float dt) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) engine.Step(dt);
}

}  // namespace fh::test
