/*
 * Turns the scene's main camera into the matrices, clip planes and distances a 3D pass needs.
 * FindSceneView fills a SceneView from the camera and the quality level; Projection * View then
 * gives the matrix that Frustum splits into planes and ToWindowPixels maps points with. IsVisible
 * culls spheres against both the planes and the layer distances, while creature size and mesh
 * detail follow from the share of the view's height a creature fills. Nothing is kept between
 * calls.
 */
#include "desktop/SceneView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "kinds/QualityProfiles.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

glm::mat4 SceneView::View() const {
  // The engine's world is left-handed (+x right of a viewer facing +z); GL's lookAt is
  // right-handed, so its view x is mirrored. Front faces therefore wind clockwise on screen.
  const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
  return mirror * glm::lookAt(position, position + rotation * kForward, rotation * kUp);
}

glm::mat4 SceneView::Projection(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

bool ToWindowPixels(const glm::mat4& viewProj, Vec3 world, int width, int height, Vec2& out) {
  const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
  // For a perspective matrix w is the depth in front of the eye. Near zero the division would blow
  // up, and a negative w would mirror a point behind the eye into the window; out is left
  // untouched then.
  if (clip.w <= 1e-4f) return false;
  const Vec2 ndc = Vec2(clip) / clip.w;
  // Clip y points up and window y down, hence the minus: at 1280 x 720, ndc (0, 0) lands on (640,
  // 360) and ndc (-1, 1) on (0, 0). Points outside the window still return true.
  out = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
  return true;
}

SceneView FindSceneView(const Engine& engine) {
  SceneView view;
  const float factor = QualityProfileOf(engine.QualityLevel()).drawDistanceShare;
  if (const Camera* cam = FindMainCamera(engine)) {
    view.background = cam->background;
    view.position = cam->Object().Position();
    view.rotation = cam->Object().Rotation();
    view.fieldOfView = std::clamp(cam->fieldOfView, 10.0f, 120.0f);
    view.nearClip = std::max(cam->nearClip, 0.01f);
    // The quality factor may pull the far plane in, but it stays at least 1 beyond the near plane
    // so the projection never divides by zero.
    view.farClip = std::max(cam->farClip * factor, view.nearClip + 1.0f);
    for (int i = 0; i < kLayerCount; ++i)
      view.layerDistance[static_cast<std::size_t>(i)] = std::min(cam->DrawDistance(i) * factor, view.farClip);
  } else {
    view.rotation = LookRotation(-view.position);
    view.farClip *= factor;
    view.layerDistance.fill(view.farClip);
  }
  return view;
}

Frustum::Frustum(const glm::mat4& vp) {
  const glm::mat4 t = glm::transpose(vp);
  // glm stores columns, so after the transpose t[i] is row i of the matrix. A point is inside when
  // x, y and z all lie between -w and w; t[3] + t[0], for one, tests x + w >= 0. The normals are
  // not unit length, which is why their lengths are kept for IsVisible.
  planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (std::size_t i = 0; i < planes.size(); ++i) lengths[i] = glm::length(glm::vec3(planes[i]));
}

bool IsVisible(const SceneView& view, const Frustum& frustum, const Vec3& centre, float radius, int layer) {
  const float limit = layer >= 0 && layer < kLayerCount ? view.layerDistance[static_cast<std::size_t>(layer)] : view.farClip;
  // The sphere's nearest point counts: with a limit of 100, a centre 104 away and a radius of 5 is
  // still drawn.
  if (glm::length(centre - view.position) - radius > limit) return false;
  // A sphere wholly outside any plane is culled.
  for (std::size_t i = 0; i < frustum.planes.size(); ++i) {
    const glm::vec4& p = frustum.planes[i];
    // Each plane is tested alone, so a sphere just outside a corner of the frustum may pass; that
    // costs a draw but loses nothing visible.
    if ((glm::dot(glm::vec3(p), centre) + p.w) / frustum.lengths[i] < -radius) return false;
  }
  return true;
}

bool IsCreatureVisible(const SceneView& view, const Frustum& frustum, const Vec3& centre, float radius) {
  // Layer -1 is out of range, which makes IsVisible fall back to the far plane.
  return IsVisible(view, frustum, centre, radius, -1);
}

namespace {
// The share of the view's height that something `height` metres tall, `distance` metres away, stands.
float ViewShare(const SceneView& view, float height, float distance) {
  // The view is 2 * d * tan(fov / 2) high at distance d: at 60 degrees and 10 m about 11.5 m, so a
  // 1 m creature fills about 0.087 of it.
  const float seen = 2.0f * std::max(distance, 1e-3f) * std::tan(glm::radians(0.5f * view.fieldOfView));
  return std::max(height, 1e-4f) / seen;
}
}  // namespace

float CreatureBoost(const SceneView& view, float height, float distance) {
  // At 60 degrees, 0.3 m at 100 m fills about 0.0026 and is enlarged about 3.85 times; at 200 m it
  // would need 7.7 and gets the cap of 4.
  return std::clamp(kMinCreatureShare / ViewShare(view, height, distance), 1.0f, kMaxCreatureBoost);
}

art::Detail ChooseCreatureDetail(const SceneView& view, float height, float distance, int passHeight) {
  const float pixels = ViewShare(view, height, distance) * static_cast<float>(std::max(passHeight, 1));
  return pixels < kCoarseCreatureBelowPixels ? art::Detail::Coarse : art::Detail::Full;
}

}  // namespace fh
