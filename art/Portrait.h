#pragma once
// A creature's portrait drawn on the CPU: its rest mesh, flat-shaded as the game lights its
// facets, seen from a three-quarter front view framed on the head, over a plain, opaque backdrop. No GL:
// the page's icons are made by the build on a machine that may have no display. Deterministic:
// the same mesh and view give the same pixels.
#include <cstdint>
#include <vector>

#include "art/Quadruped.h"
#include "platform/Color.h"

namespace fh::art {

struct PortraitView {
  int size = 512;              // pixels, square
  Color backdrop;              // the square behind the creature
  Color coat;                  // the instance colour its tinted vertices take (a wolf's coat)
  // The share of each side kept clear around the framed head: a maskable icon keeps the head inside
  // the circle a launcher may cut it to (the middle 80%).
  float margin = 0.1f;
};

// RGBA, top row first, size * size pixels.
struct PortraitImage {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};

PortraitImage DrawPortrait(const CreatureMesh& mesh, const PortraitView& view);

}  // namespace fh::art
