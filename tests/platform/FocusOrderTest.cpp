// Where the key focus goes by layout: reading order, and the nearest control each way.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FocusOrder.h"

namespace fh {
namespace {

Rect At(float cx, float cy, float w = 100, float h = 60) { return {{cx - w / 2, cy - h / 2}, {w, h}}; }

TEST(FocusOrder, ReadsRowsFromTheTopDownEachLeftToRightWhateverTheOrderMade) {
  // Made bottom row first, right to left; the second row's right control sits a little lower.
  const std::vector<Rect> rects = {At(500, 100), At(100, 100), At(500, 290), At(100, 300), At(300, 500, 400)};
  EXPECT_EQ(ReadingOrder(rects), (std::vector<std::size_t>{4, 3, 2, 1, 0}));
}

TEST(FocusOrder, EachWayGoesToTheNearestControlThatWayAndStaysWhenThereIsNone) {
  // A menu column on the left, a settings grid on the right.
  const std::vector<Rect> rects = {At(100, 600), At(100, 500), At(100, 400), At(700, 560), At(850, 560), At(700, 460)};
  struct Case {
    std::size_t from;
    FocusStep step;
    std::optional<std::size_t> to;
  };
  for (const Case c : {Case{0, FocusStep::Down, 1}, Case{1, FocusStep::Up, 0}, Case{2, FocusStep::Down, std::nullopt},
                       Case{0, FocusStep::Right, 3}, Case{3, FocusStep::Right, 4}, Case{4, FocusStep::Down, 5},
                       Case{5, FocusStep::Left, 1}, Case{4, FocusStep::Right, std::nullopt},
                       Case{3, FocusStep::Next, 4}, Case{0, FocusStep::Previous, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " step " << static_cast<int>(c.step));
    EXPECT_EQ(FocusTarget(rects, c.from, c.step), c.to);
  }
}

// A page's Back at the top left over wide rows: Down goes to the first row, which lies below it
// (their sides overlap) though its centre is far to the right; Right from a row goes across to
// the column beside it, never up to Back.
TEST(FocusOrder, AWideControlBelowCountsAsStraightBelow) {
  const std::vector<Rect> rects = {At(110, 670, 180, 90), At(440, 560, 760, 90), At(440, 464, 760, 90),
                                   At(1060, 464, 330, 90)};
  EXPECT_EQ(FocusTarget(rects, 0, FocusStep::Down), 1u);
  EXPECT_EQ(FocusTarget(rects, 2, FocusStep::Right), 3u);
  EXPECT_EQ(FocusTarget(rects, 1, FocusStep::Right), 3u);  // off to the side, but the only one that way
}

}  // namespace
}  // namespace fh
