#pragma once
// The minimap: drawn inside each shown UI element that has a MinimapView (its frame). Centred on
// the orbit camera's target (the wolf) and turned with the camera, so "up" on the map is where the
// camera looks. Every shown MinimapMarker is an icon of its colour; markers beyond the view's range
// sit on its rim, pointing the way.
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace fh {

class Engine;
class MinimapView;
class UiBatch;
struct SceneView;

// Where a world point falls on the map: pixels from the map's centre (y down, as the window),
// for a map `radius` pixels across its half that shows `range` world units. `clamped` tells
// whether it was pulled in to the rim.
struct MapPoint {
  Vec2 offset{0.0f};
  bool clamped = false;
};
MapPoint ToMap(Vec3 centre, float headingDegrees, Vec3 world, float range, float radius);

class Minimap {
 public:
  // `view` the frame's 3D view (FindSceneView); `map` the frame's MinimapView; `frame` in window
  // pixels; `k` the canvas scale (pixels per canvas unit).
  static void Draw(const Engine& engine, const SceneView& view, const MinimapView& map, UiBatch& batch,
                   const Rect& frame, float k);
};

}  // namespace fh
