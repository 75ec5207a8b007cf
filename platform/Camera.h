#pragma once
// A camera on an object: it looks along the object's forward (+Z) from the object's position.
// The front end draws the scene through the camera marked main. Headless, the values below are
// all there is, and tests read them.
//
// Per-layer draw distances: entry i is the distance in world units beyond which objects of
// layer i are not drawn; 0 means no per-layer limit (the far plane still applies).
#include <array>

#include "platform/Color.h"
#include "platform/Component.h"

namespace fh {

inline constexpr int kLayerCount = 32;
using LayerDistances = std::array<float, kLayerCount>;

class Camera : public Component {
  FH_COMPONENT(Camera)
 public:
  Camera() = default;
  Camera(float fovDegrees, float nearPlane, float farPlane, bool main = false)
      : fieldOfView(fovDegrees), nearClip(nearPlane), farClip(farPlane), isMain(main) {}

  const LayerDistances& LayerCullDistances() const { return layerCullDistances_; }
  // Negative entries make no sense as distances: they are kept as 0 (no limit).
  void SetLayerCullDistances(const LayerDistances& distances);
  // The distance at which objects of `layer` stop being drawn: the layer's limit when it has
  // one and it is nearer than the far plane, else the far plane. A layer outside 0..31 gets
  // the far plane.
  float DrawDistance(int layer) const;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;      // world units
  float farClip = 1000.0f;    // world units
  bool isMain = false;        // the camera the front end draws through
  Color background = Color::Rgb(135, 190, 235);  // what is seen where nothing is drawn: the sky

 private:
  LayerDistances layerCullDistances_{};
};

class Engine;
// The first enabled camera marked main on an object active in the scene, or nullptr.
Camera* FindMainCamera(const Engine& engine);

}  // namespace fh
