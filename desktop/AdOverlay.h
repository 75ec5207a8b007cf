#pragma once
// The rewarded video of the local advertising service, drawn over everything while it shows: a
// dimmed screen, a "video" card with its countdown, and a Close button that ends it early (as
// not watched). While it shows, it takes every press; the game below gets none.
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace fh {

class RewardedVideoScreen;
class UiBatch;
struct CanvasMapping;

class AdOverlay {
 public:
  // One shape of the video's picture, in the window pixels of its screen.
  struct PictureShape {
    Rect rect;
    Color color;
    bool ellipse = false;
    bool rounded = false;  // corners rounded like the screen
  };
  // The picture at `seconds` of showing, inside `screen` (every rect lies within it: the batch
  // does not clip).
  static std::vector<PictureShape> Picture(const Rect& screen, float seconds);

  // The Close button on a canvas of `canvas` units (the card sits in its middle).
  static Rect CloseButton(Vec2 canvas);
  static void Draw(const RewardedVideoScreen& ads, UiBatch& batch, const CanvasMapping& mapping, float seconds);
  // A press at a canvas point while the video shows: true when the overlay took it (always,
  // while it shows); a press on Close ends the video.
  static bool Press(RewardedVideoScreen& ads, Vec2 canvasPoint, Vec2 canvas);
};

}  // namespace fh
