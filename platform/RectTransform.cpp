#include "platform/RectTransform.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

Rect RectTransform::ParentRect() const {
  for (GameObject* p = Object().Parent(); p; p = p->Parent()) {
    if (auto* r = p->GetComponent<RectTransform>()) return r->CanvasRect();
    if (p->GetComponent<Canvas>()) break;
  }
  return {{0.0f, 0.0f}, Object().GetEngine().CanvasSize()};
}

Rect RectTransform::CanvasRect() const {
  const Rect parent = ParentRect();
  const Vec2 aMin = parent.min + anchorMin * parent.size;
  const Vec2 aMax = parent.min + anchorMax * parent.size;
  const Vec2 size = (aMax - aMin) + sizeDelta;
  // The anchored position is the pivot's offset from the pivot-weighted anchor point.
  const Vec2 anchorRef = aMin + (aMax - aMin) * pivot;
  const Vec2 pivotPos = anchorRef + anchoredPosition;
  return {pivotPos - size * pivot, size};
}

Vec2 RectTransform::CanvasPosition() const {
  const Rect r = CanvasRect();
  return r.min + r.size * pivot;
}

void RectTransform::SetCanvasPosition(Vec2 p) { anchoredPosition += p - CanvasPosition(); }

}  // namespace fh
