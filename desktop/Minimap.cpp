/*
 * Draws the map in one pass: it takes the heading from the view's forward direction and the centre
 * from the orbit target, or from the view's position without one, then lays down two rings and
 * walks the object tree for markers. Each marker's world position goes through ToMap, which turns,
 * scales and clamps it to the rim.
 */
#include "desktop/Minimap.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "desktop/SceneView.h"
#include "desktop/UiBatch.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MinimapMarker.h"
#include "platform/MinimapView.h"
#include "platform/OrbitCamera.h"

namespace fh {

MapPoint ToMap(Vec3 centre, float heading, Vec3 world, float range, float radius) {
  // Turn the offset so the heading points up the map: a yaw of 90 (facing +x) makes +x up.
  const float a = glm::radians(heading);
  // Height plays no part. With heading 90, range 20 and radius 100, a point 10 units along +x has
  // ahead 10 and right 0, so it lands at (0, -50), halfway up. The range divides, so it must be
  // above zero.
  const float dx = world.x - centre.x, dz = world.z - centre.z;
  const float right = dx * std::cos(a) - dz * std::sin(a);
  const float ahead = dx * std::sin(a) + dz * std::cos(a);
  Vec2 p{right / range * radius, -ahead / range * radius};
  MapPoint out;
  const float len = glm::length(p);
  if (len > radius) {
    p *= radius / len;
    out.clamped = true;
  }
  out.offset = p;
  return out;
}

void Minimap::Draw(const Engine& engine, const SceneView& view, const MinimapView& map, UiBatch& batch,
                   const Rect& frame, float k) {
  const Vec3 fwd = view.Forward();
  // atan2(x, z) gives 0 for +z and 90 for +x, the convention ToMap expects.
  const float heading = glm::degrees(std::atan2(fwd.x, fwd.z));
  Vec3 centre = view.position;
  if (const auto* orbit = engine.FindObjectOfType<OrbitCamera>(); orbit && orbit->target) centre = orbit->target->Position();

  const Vec2 mid = frame.Center();
  const float radius = std::min(frame.size.x, frame.size.y) * 0.5f - 8.0f * k;
  UiStyle ring;
  ring.shape = UiShape::Ring;
  ring.softness = 1.5f * k;
  // This ring's diameter equals the map's radius, so it marks half the range.
  batch.Shape({mid - Vec2(radius * 0.5f), Vec2(radius)}, Color{1, 1, 1, 0.18f}, ring);
  batch.Shape({mid - Vec2(radius), Vec2(radius * 2.0f)}, Color{1, 1, 1, 0.25f}, ring);

  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    // Returning here skips the children too, so an inactive object hides its whole subtree.
    if (!o.ActiveInHierarchy()) return;
    for (const MinimapMarker* m : o.GetComponents<MinimapMarker>()) {
      if (!m->IsShown()) continue;
      const MapPoint p = ToMap(centre, heading, o.Position(), map.range, radius);
      // A marker of size 1 at k = 1 is 11.2 pixels wide, and 8.96 when held at the rim.
      const float size = (9.0f + m->size * 2.2f) * k * (p.clamped ? 0.8f : 1.0f);
      const Rect r{mid + p.offset - Vec2(size * 0.5f), Vec2(size)};
      UiStyle s;
      if (m->icon == "star") {
        s.shape = UiShape::Star;
      } else if (m->icon == "arrow") {
        // The wolf's arrow shows where it faces, relative to the map's up.
        const Vec3 f = o.Forward();
        const float rel = glm::degrees(std::atan2(f.x, f.z)) - heading;
        // The arrow has four directions only. Facing the map's up, rel is 0 and the quarter is 1;
        // at rel 90 it is 0. The remainder folds a rounding up to 4 back to 0.
        const int quarter = static_cast<int>(std::lround(NormalizeDegrees(90.0f - rel) / 90.0f)) % 4;
        s.shape = UiShape::Arrow;
        s.direction = quarter;
        UiStyle back;
        back.shape = UiShape::Ellipse;
        batch.Shape({r.min - Vec2(2.0f * k), r.size + Vec2(4.0f * k)}, Color{0, 0, 0, 0.45f}, back);
      } else {
        s.shape = UiShape::Ellipse;
        UiStyle rim;
        rim.shape = UiShape::Ellipse;
        batch.Shape({r.min - Vec2(1.5f * k), r.size + Vec2(3.0f * k)}, Color{0, 0, 0, 0.5f}, rim);
      }
      batch.Shape(r, m->color.WithAlpha(std::max(m->color.a, 0.9f)), s);
    }
    for (const GameObject* child : o.Children()) walk(*child);
  };
  for (const GameObject* root : engine.Roots()) walk(*root);
}

}  // namespace fh
