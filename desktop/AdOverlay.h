#pragma once
// The rewarded video of the local advertising service, drawn over everything while it shows: a
// dimmed screen, a "video" card with its countdown, and a Close button that ends it early (as
// not watched). While it shows, it takes every press; the game below gets none.
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace fh {

class LocalAdvertising;
class UiBatch;
struct CanvasMapping;

class AdOverlay {
 public:
  // The Close button on the reference canvas.
  static Rect CloseButton();
  static void Draw(const LocalAdvertising& ads, UiBatch& batch, const CanvasMapping& mapping, float seconds);
  // A press at a canvas point while the video shows: true when the overlay took it (always,
  // while it shows); a press on Close ends the video.
  static bool Press(LocalAdvertising& ads, Vec2 canvasPoint);
};

}  // namespace fh
