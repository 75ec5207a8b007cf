#pragma once
// Where UI rectangles sit in the world, and the conversion of a screen point onto them.
//
// Every canvas of this game is a screen overlay drawn on the canvas (Canvas.h), so a
// rectangle's world position is its pivot's canvas point with z = 0, and the plane of any
// rectangle is the canvas plane z = 0. A screen point is already in canvas units (the
// front end converts window pixels), so on that plane the conversion is the identity.
// A camera may be named (the camera that renders the pressed element); because no canvas is
// rendered through a camera here, it does not change the result. The parameter keeps the call
// shape of a camera-rendered canvas so the stick's code reads the same either way.
#include "platform/Math.h"

namespace fh {

class Component;
class RectTransform;

Vec3 WorldPosition(const RectTransform& rect);
// Moves the rectangle so its pivot is at `world` (x, y on the canvas; z is ignored).
void SetWorldPosition(RectTransform& rect, const Vec3& world);

// The world point under `screenPoint` on the plane of `rect`; false when the point does not
// meet the plane (never, for an overlay canvas).
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Component* camera,
                                        Vec3& worldPoint);

}  // namespace fh
