/*
 * Works out canvas rectangles afresh on every call, with nothing cached: CanvasRect asks
 * ParentRect, which calls CanvasRect on the nearest ancestor that has a rectangle, so the cost
 * grows with nesting depth.
 */
#include "platform/RectTransform.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

Rect RectTransform::ParentRect() const {
  for (GameObject* p = Object().Parent(); p; p = p->Parent()) {
    if (auto* r = p->GetComponent<RectTransform>()) return r->CanvasRect();
    // A Canvas without a RectTransform ends the walk, so rectangles above it have no effect.
    if (p->GetComponent<Canvas>()) break;
  }
  return {{0.0f, 0.0f}, Object().GetEngine().CanvasSize()};
}

bool RectTransform::InHandheldPlace() const {
  return handheld && Object().GetEngine().Layout() == CanvasLayout::Handheld;
}

Rect RectTransform::CanvasRect() const {
  const Rect parent = ParentRect();
  const bool h = InHandheldPlace();
  const Vec2 pivotAt = h ? handheld->pivot : pivot;
  const Vec2 aMin = parent.min + (h ? handheld->anchorMin : anchorMin) * parent.size;
  const Vec2 aMax = parent.min + (h ? handheld->anchorMax : anchorMax) * parent.size;
  // Parent 200 wide from 0, anchors 0 and 1, sizeDelta -20, pivot 0.5, no offset: size 180, pivot
  // at 100, left edge at 10.
  const Vec2 size = (aMax - aMin) + (h ? handheld->sizeDelta : sizeDelta);
  // The anchored position is the pivot's offset from the pivot-weighted anchor point.
  const Vec2 anchorRef = aMin + (aMax - aMin) * pivotAt;
  const Vec2 pivotPos = anchorRef + (h ? handheld->anchoredPosition : anchoredPosition);
  return {pivotPos - size * pivotAt, size};
}

Vec2 RectTransform::CanvasPosition() const {
  const Rect r = CanvasRect();
  return r.min + r.size * (InHandheldPlace() ? handheld->pivot : pivot);
}

void RectTransform::SetCanvasPosition(Vec2 p) {
  Vec2& moved = InHandheldPlace() ? handheld->anchoredPosition : anchoredPosition;
  // The pivot moves one to one with anchoredPosition, so adding the remaining gap suffices without
  // inverting the anchors.
  moved += p - CanvasPosition();
}

}  // namespace fh
