/*
 * Works out how far a camera draws each layer and searches the scene tree for the main camera.
 */
#include "platform/Camera.h"

#include <functional>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

void Camera::SetLayerCullDistances(const LayerDistances& distances) {
  for (int i = 0; i < kLayerCount; ++i) layerCullDistances_[i] = distances[i] > 0.0f ? distances[i] : 0.0f;
}

float Camera::DrawDistance(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return farClip;
  const float limit = layerCullDistances_[layer];
  // With a far plane of 1000, a limit of 150 gives 150, while 0 or 1500 gives 1000.
  return limit > 0.0f && limit < farClip ? limit : farClip;
}

Camera* FindMainCamera(const Engine& engine) {
  // Depth first: an object's own cameras come before its children's. It is a std::function so that
  // the lambda can call itself.
  std::function<Camera*(const GameObject&)> search = [&](const GameObject& o) -> Camera* {
    if (!o.ActiveInHierarchy()) return nullptr;
    for (Camera* c : o.GetComponents<Camera>())
      if (c->isMain && c->Enabled()) return c;
    for (const GameObject* child : o.Children())
      if (Camera* c = search(*child)) return c;
    return nullptr;
  };
  for (const GameObject* root : engine.Roots())
    if (Camera* c = search(*root)) return c;
  return nullptr;
}

}  // namespace fh
