#include "desktop/Beacons.h"

#include <algorithm>
#include <cmath>

#include "desktop/SceneView.h"
#include "desktop/UiBatch.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/TargetMarks.h"

namespace fh {

namespace {

constexpr float kFromAbove = 2.5f;   // metres above the target's feet where the column starts
constexpr float kReach = 38.0f;      // metres it rises from there: above the tallest crowns (14 m)
constexpr float kWidth = 1.4f;       // metres across
constexpr float kLeastPixels = 8.0f; // reference pixels across at the least
constexpr float kFaintWithin = 6.0f, kFullFrom = 14.0f;  // metres from the eye: faint, then full
const Color kLight = Color::Rgb(255, 226, 120, 0.38f);

}  // namespace

void DrawBeacons(const Engine& engine, const SceneView& view, UiBatch& batch, int width, int height, float k) {
  const Camera* camera = FindMainCamera(engine);
  const TargetMarks* marks = camera ? camera->Object().GetComponent<TargetMarks>() : nullptr;
  if (!marks || marks->beacons.empty()) return;
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const glm::mat4 viewProj = view.Projection(aspect) * view.View();
  const float pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f / std::tan(glm::radians(view.fieldOfView) * 0.5f);
  for (const Vec3& at : marks->beacons) {
    const Vec3 foot = at + Vec3{0.0f, kFromAbove, 0.0f};
    const float depth = glm::dot(foot - view.position, view.Forward());
    if (depth <= view.nearClip) continue;
    Vec2 bottom, top;
    if (!ToWindowPixels(viewProj, foot, width, height, bottom) ||
        !ToWindowPixels(viewProj, foot + Vec3{0.0f, kReach, 0.0f}, width, height, top))
      continue;
    const float across = std::max(kWidth * pixelsPerUnitAtOne / depth, kLeastPixels * k);
    const float distance = glm::length(at - view.position);
    const float share = std::clamp((distance - kFaintWithin) / (kFullFrom - kFaintWithin), 0.15f, 1.0f);
    const float y0 = std::min(top.y, bottom.y), y1 = std::max(top.y, bottom.y);
    UiStyle soft;
    soft.shape = UiShape::Shadow;
    soft.radius = across * 0.5f;
    soft.softness = across * 0.6f;
    // A broad glow and, over its lower half, a brighter core: strongest near the target.
    batch.Shape({{bottom.x - across, y0}, {across * 2.0f, y1 - y0}}, kLight.WithAlpha(kLight.a * share), soft);
    soft.radius = across * 0.25f;
    soft.softness = across * 0.3f;
    const float mid = (y0 + y1) * 0.5f;
    batch.Shape({{bottom.x - across * 0.3f, mid}, {across * 0.6f, y1 - mid}}, kLight.WithAlpha(0.65f * share), soft);
  }
}

}  // namespace fh
