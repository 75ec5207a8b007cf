#pragma once
// Where the 3D view looks from: the main camera (platform/Camera.h) of the active scene, with the
// quality level's share of its draw distances. Pure: tests build a scene and check the result.
#include <array>

#include "art/Quadruped.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Math.h"

namespace fh {

class Engine;

struct SceneView {
  Vec3 position{0.0f, 12.0f, -18.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 400.0f;
  // Per-layer draw distance after the quality factor (always > 0, at most farClip).
  std::array<float, kLayerCount> layerDistance{};
  Color background = Color::Rgb(135, 190, 235);  // the camera's sky colour

  glm::mat4 View() const;
  glm::mat4 Projection(float aspect) const;
  Vec3 Forward() const { return rotation * kForward; }
};

// Where `world` lands in a window of `width` x `height` pixels (top-left origin) through
// `viewProj` (Projection * View); false when it lies behind the eye.
bool ToWindowPixels(const glm::mat4& viewProj, Vec3 world, int width, int height, Vec2& out);

// The view through the scene's main camera, or a default view over the origin when the scene has
// none (a menu without a 3D camera still gets its backdrop), its draw distances cut to the
// engine's quality level's share (kinds/QualityProfiles.h).
SceneView FindSceneView(const Engine& engine);

// The six clip planes of a view-projection matrix (Gribb-Hartmann) with their normals' lengths.
// Built once per frame, tested per object.
struct Frustum {
  explicit Frustum(const glm::mat4& viewProjection);
  std::array<glm::vec4, 6> planes;
  std::array<float, 6> lengths;
};

// Whether a sphere (world centre, radius) can be seen: inside the view's frustum and within the
// draw distance of its layer.
bool IsVisible(const SceneView& view, const Frustum& frustum, const Vec3& centre, float radius, int layer);

// Small prey stays readable at every quality. A creature stands on the ground, which is drawn to
// the far plane at every quality, so it is culled where the ground is (the far plane), never at
// its layer's quality-shortened distance: a rabbit across the clearing at LOW is still there.
bool IsCreatureVisible(const SceneView& view, const Frustum& frustum, const Vec3& centre, float radius);

// The least share of the view's height a creature stands (7 pixels of 720), and how much it may
// be enlarged to keep it.
inline constexpr float kMinCreatureShare = 0.01f;
inline constexpr float kMaxCreatureBoost = 4.0f;
// How much larger a creature `height` metres tall, `distance` metres from the eye, is drawn so
// it stands at least kMinCreatureShare of the view's height: 1 while it does unaided, at most
// kMaxCreatureBoost. Only the picture grows; what it touches in the game does not.
float CreatureBoost(const SceneView& view, float height, float distance);

// Below this many pixels tall in the 3D pass a creature is drawn with its coarse mesh
// (art/Quadruped.h Detail::Coarse): there the two meshes' outlines lie within about a pixel of
// each other and their facets' shading differs by less than a pixel's worth, so the switch as it
// walks off does not show.
inline constexpr float kCoarseCreatureBelowPixels = 40.0f;
// The level a creature `height` metres tall as drawn (CreatureBoost's enlargement included),
// `distance` metres from the eye, is drawn at in a 3D pass `passHeight` pixels high.
art::Detail ChooseCreatureDetail(const SceneView& view, float height, float distance, int passHeight);

}  // namespace fh
