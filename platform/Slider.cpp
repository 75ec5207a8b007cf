/*
 * Routes presses, drags and steps through SetValue, then counts the move.
 */
#include "platform/Slider.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace fh {

void Slider::SetValue(float value) {
  // NaN, unequal to itself, becomes 0; clamp alone would let it through.
  value_ = std::clamp(value != value ? 0.0f : value, 0.0f, 1.0f);
  if (fill) fill->SetFillAmount(value_);
}

void Slider::Step(float delta) {
  SetValue(value_ + delta);
  ++moves_;
}

void Slider::MoveTo(Vec2 canvasPoint) {
  if (!Enabled() || IsDestroyed()) return;
  const RectTransform* rect = Object().GetComponent<RectTransform>();
  if (!rect) return;
  const Rect r = rect->CanvasRect();
  if (r.size.x <= 0.0f) return;
  // With min.x 100 and width 200, x 150 gives 0.25.
  SetValue((canvasPoint.x - r.min.x) / r.size.x);
  ++moves_;
}

}  // namespace fh
