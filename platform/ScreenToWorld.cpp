/*
 * Copies x and y between canvas points and the plane z = 0; the screen conversion uses neither the
 * rectangle nor the camera and always succeeds.
 */
#include "platform/ScreenToWorld.h"

#include "platform/RectTransform.h"

namespace fh {

Vec3 WorldPosition(const RectTransform& rect) {
  const Vec2 p = rect.CanvasPosition();
  return {p.x, p.y, 0.0f};
}

void SetWorldPosition(RectTransform& rect, const Vec3& world) { rect.SetCanvasPosition({world.x, world.y}); }

bool ScreenPointToWorldPointInRectangle(const RectTransform&, Vec2 screenPoint, const Component*, Vec3& worldPoint) {
  worldPoint = {screenPoint.x, screenPoint.y, 0.0f};
  return true;
}

}  // namespace fh
