#pragma once
// Where the key focus goes among a screen's controls, by their rectangles on the canvas (origin
// bottom left, y up), never by the order they were made in:
//
//   reading order   rows from the top down, each row left to right; two controls share a row
//                   when their centres are less than half the lower one's height apart
//   a direction     among the controls whose centre lies that way of the current one's centre,
//                   the one with the least distance along the way (centre to centre) plus twice
//                   the gap across it (between their sides; 0 where they overlap), first among
//                   those at most twice as far across as along, then among all that way; none
//                   that way: the focus stays
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/RectTransform.h"

namespace fh {

enum class FocusStep { Up, Down, Left, Right, Next, Previous };

// The indexes of `rects` in reading order.
std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects);

// Where `step` from `rects[from]` lands: Next and Previous walk the reading order round, the
// arrows go by direction (nullopt: nothing that way).
std::optional<std::size_t> FocusTarget(const std::vector<Rect>& rects, std::size_t from, FocusStep step);

}  // namespace fh
