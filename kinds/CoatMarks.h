#pragma once
// Marks of a coat, combined as bits: the pattern the parametric quadruped (art/Quadruped) sculpts
// onto an animal's or a wolf coat's body. Dark marks shade the coat; light marks are cream,
// untinted.
#include <cstdint>

namespace fh {

enum CoatMark : std::uint8_t {
  kMarkNone = 0,
  kMarkBelly = 1 << 0,    // a lighter underside and chest
  kMarkSaddle = 1 << 1,   // a dark back
  kMarkMask = 1 << 2,     // light cheeks below the eyes, lips and chin
  kMarkSocks = 1 << 3,    // light lower legs
  kMarkStripes = 1 << 4,  // dark bands across the back and flanks
  kMarkTailTip = 1 << 5,  // a light tail tip
  kMarkDarkLegs = 1 << 6, // dark lower legs
  kMarkFace = 1 << 7,     // the whole face below the eyes, snout and all (a sheep's, a bear's muzzle)
};

}  // namespace fh
