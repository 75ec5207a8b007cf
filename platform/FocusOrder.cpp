/*
 * Works out where key focus goes, using indexes into the caller's rectangles and keeping nothing
 * between calls. Next and Previous sort the whole list into rows and step round that order. The
 * arrows skip the sort and score the rectangles lying the right way, turning to a far wider cone
 * only when the first finds nothing.
 */
#include "platform/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fh {

std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects) {
  std::vector<std::size_t> byHeight(rects.size());
  std::iota(byHeight.begin(), byHeight.end(), std::size_t{0});
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [&](std::size_t a, std::size_t b) { return rects[a].Center().y > rects[b].Center().y; });
  std::vector<std::size_t> order;
  order.reserve(rects.size());
  std::size_t rowStart = 0;
  // Runs one past the end so that the last row is flushed too; an empty list adds nothing.
  for (std::size_t i = 0; i <= byHeight.size(); ++i) {
    bool sameRow = false;
    if (i < byHeight.size() && i > rowStart) {
      const Rect& first = rects[byHeight[rowStart]];
      const Rect& here = rects[byHeight[i]];
      // Measured from the row's first entry, not the previous one, so a row can't drift downwards:
      // with heights of 40, centres at y 100, 85 and 70 give 15 < 20 (same row), then 30, which
      // starts a new row.
      sameRow = first.Center().y - here.Center().y < std::min(first.size.y, here.size.y) * 0.5f;
    }
    if (i == rowStart || sameRow) continue;
    std::stable_sort(byHeight.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     byHeight.begin() + static_cast<std::ptrdiff_t>(i),
                     [&](std::size_t a, std::size_t b) { return rects[a].Center().x < rects[b].Center().x; });
    order.insert(order.end(), byHeight.begin() + static_cast<std::ptrdiff_t>(rowStart),
                 byHeight.begin() + static_cast<std::ptrdiff_t>(i));
    rowStart = i;
  }
  return order;
}

std::optional<std::size_t> FocusTarget(const std::vector<Rect>& rects, std::size_t from, FocusStep step) {
  if (from >= rects.size()) return std::nullopt;
  if (step == FocusStep::Next || step == FocusStep::Previous) {
    const std::vector<std::size_t> order = ReadingOrder(rects);
    const std::size_t at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    const std::size_t n = order.size();
    // Adding n before subtracting keeps the unsigned index from going below zero: from place 0 of
    // 4, Previous gives 3.
    return order[step == FocusStep::Next ? (at + 1) % n : (at + n - 1) % n];
  }
  const Vec2 way = step == FocusStep::Right ? Vec2{1, 0}
                   : step == FocusStep::Left ? Vec2{-1, 0}
                   : step == FocusStep::Up   ? Vec2{0, 1}
                                             : Vec2{0, -1};
  const Rect& here = rects[from];
  const Vec2 c = here.Center();
  const bool sideways = way.y == 0.0f;
  // Within the cone first; when nothing is there, anything that way.
  for (const float widest : {2.0f, 1.0e9f}) {
    std::optional<std::size_t> best;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (i == from) continue;
      const Vec2 d = rects[i].Center() - c;
      const float along = d.x * way.x + d.y * way.y;
      if (along <= 0.5f) continue;
      // Across: the gap between the two rectangles' sides (0 where they overlap), so a wide
      // control straight below counts as straight below wherever its centre is.
      const float centres = std::abs(sideways ? d.y : d.x);
      const float halves = sideways ? (here.size.y + rects[i].size.y) * 0.5f : (here.size.x + rects[i].size.x) * 0.5f;
      const float across = std::max(0.0f, centres - halves);
      if (across > along * widest) continue;
      // A gap across costs double: 100 along with no gap scores 100 and beats 60 along with a gap
      // of 30, which scores 120. Equal scores keep the lower index.
      const float score = along + 2.0f * across;
      if (!best || score < bestScore) {
        best = i;
        bestScore = score;
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

}  // namespace fh
