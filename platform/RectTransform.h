#pragma once
// A UI element's rectangle, laid out in its parent's rectangle (the canvas for a top element):
//   anchors (0..1 of the parent) pin the element; with anchorMin == anchorMax the element has
//   sizeDelta as its size and anchoredPosition is the pivot's offset from the anchor point;
//   with stretched anchors the size is the anchored span plus sizeDelta.
// An element may stand elsewhere in the handheld layout (CanvasLayout.h): `handheld` then holds
// its placement there, and everything that reads or moves the element's rectangle uses the one
// of the engine's layout.
// Units are canvas units (origin bottom left, y up; Engine::CanvasSize is the canvas).
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fh {

struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
  FH_COMPONENT(RectTransform)
 public:
  RectTransform() = default;
  // A fixed-size element: anchored at `anchor` of the parent, its pivot `position` away from it.
  RectTransform(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f})
      : anchorMin(anchor), anchorMax(anchor), anchoredPosition(position), sizeDelta(size), pivot(pivotAt) {}
  // An element stretched over the whole parent, less `inset` on every side.
  static RectTransform Stretch(float inset = 0.0f) {
    RectTransform r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-2 * inset, -2 * inset};
    return r;
  }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  // The same five values for the handheld layout.
  struct Placement {
    Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  };
  std::optional<Placement> handheld;
  // Takes `other`'s reference placement as this element's handheld one.
  void SetHandheld(const RectTransform& other) {
    handheld = Placement{other.anchorMin, other.anchorMax, other.anchoredPosition, other.sizeDelta, other.pivot};
  }

  // The rectangle on the canvas, composed through every RectTransform above it.
  Rect CanvasRect() const;
  // The pivot point on the canvas. Setting it moves anchoredPosition accordingly.
  Vec2 CanvasPosition() const;
  void SetCanvasPosition(Vec2 p);
  // The parent's rectangle on the canvas (the whole canvas for a top element).
  Rect ParentRect() const;

 private:
  // Whether the handheld placement is the one in force.
  bool InHandheldPlace() const;
};

}  // namespace fh
