/*
 * Draws Image objects placed in the 3D world as flat, screen-aligned bars. It walks the scene from
 * the roots, projects each image's position to window pixels, and sizes it by depth. The collected
 * items are then sorted and handed to the batch, which the caller must already have begun.
 */
#include "desktop/WorldBars.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "desktop/SceneView.h"
#include "desktop/UiBatch.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace fh {

void DrawWorldImages(const Engine& engine, const SceneView& view, UiBatch& batch, int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const glm::mat4 viewProj = view.Projection(aspect) * view.View();
  // Pixels covered by one world unit at depth 1. A height of 720 and a field of view of 60 degrees
  // give about 624, so a unit at depth 10 is about 62 pixels wide.
  const float pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f / std::tan(glm::radians(view.fieldOfView) * 0.5f);

  struct Item {
    float depth;
    int order;
    Rect rect;
    Color color;
    float fill;
  };
  std::vector<Item> items;
  int order = 0;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (!o.ActiveInHierarchy() || o.GetComponent<Canvas>()) return;  // canvases draw their own trees
    if (const Image* img = o.GetComponent<Image>(); img && img->Enabled() && !o.GetComponent<RectTransform>()) {
      const Vec3 pos = o.Position();
      // Depth runs along the view direction and sets the size, while the layer limit below uses
      // straight-line distance.
      const float depth = glm::dot(pos - view.position, view.Forward());
      const int layer = o.Layer();
      // A layer outside the table falls back to the far clip distance.
      const float limit = layer >= 0 && layer < kLayerCount ? view.layerDistance[static_cast<std::size_t>(layer)] : view.farClip;
      if (depth > view.nearClip && glm::length(pos - view.position) <= limit) {
        const glm::vec4 clip = viewProj * glm::vec4(pos, 1.0f);
        const Vec2 ndc = Vec2(clip) / clip.w;
        const Vec2 centre{(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
        const Vec3 scale = o.LossyScale();
        const Vec2 size = Vec2(scale.x, scale.y) * (pixelsPerUnitAtOne / depth);
        // Bars narrower than two pixels are dropped, but their children are still visited.
        if (size.x >= 2.0f)
          items.push_back({depth, order++, {centre - size * 0.5f, size}, img->color, img->FillAmount()});
      }
    }
    for (const GameObject* child : o.Children()) walk(*child);
  };
  for (const GameObject* root : engine.Roots()) walk(*root);
  // Far first; a bar's fill (a child, later in the walk) stays over its back.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::abs(a.depth - b.depth) > 0.05f ? a.depth > b.depth : a.order < b.order;
  });
  for (const Item& it : items) {
    UiStyle s;
    // Half the height as radius rounds the ends fully.
    s.radius = it.rect.size.y * 0.5f;
    s.fill = it.fill;
    batch.Shape(it.rect, it.color, s);
  }
}

}  // namespace fh
