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
#include "platform/MeshVisual.h"
#include "platform/RectTransform.h"
#include "platform/SightLine.h"
#include "platform/VisualRegistry.h"

namespace fh {

namespace {

// A piece of cover as the sight line meets it: the ellipsoid inside its visual's box.
struct Cover {
  Vec3 centre, half;
};

// The generated plants and rocks ("<kind>@<biome>" models) that have not given way to the view.
void GatherCover(const Engine& engine, std::vector<Cover>& out) {
  for (const VisualRegistry::Entry& e : engine.Visuals().Shown()) {
    const MeshVisual* v = e.visual;
    if (!v || v->IsDestroyed() || !v->Enabled() || v->shape != Shape::Model || v->seeThrough >= 0.5f ||
        v->model.find('@') == std::string::npos)
      continue;
    out.push_back({e.object->Position(), glm::max(v->size * e.object->LossyScale() * 0.5f, Vec3{1e-3f})});
  }
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
         b.min.y < a.min.y + a.size.y;
}

}  // namespace

void DrawWorldImages(const Engine& engine, const SceneView& view, UiBatch& batch, int width, int height,
                     const std::function<void(std::vector<Rect>&)>& keepClear) {
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const glm::mat4 viewProj = view.Projection(aspect) * view.View();
  const float pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f / std::tan(glm::radians(view.fieldOfView) * 0.5f);

  struct Item {
    float depth;
    int order;
    Rect rect;
    Color color;
    float fill;
    Vec3 world;
  };
  std::vector<Item> items;
  int order = 0;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (!o.ActiveInHierarchy() || o.GetComponent<Canvas>()) return;  // canvases draw their own trees
    if (const Image* img = o.GetComponent<Image>(); img && img->Enabled() && !o.GetComponent<RectTransform>()) {
      const Vec3 pos = o.Position();
      const float depth = glm::dot(pos - view.position, view.Forward());
      const int layer = o.Layer();
      const float limit = layer >= 0 && layer < kLayerCount ? view.layerDistance[static_cast<std::size_t>(layer)] : view.farClip;
      Vec2 centre;
      if (depth > view.nearClip && glm::length(pos - view.position) <= limit &&
          ToWindowPixels(viewProj, pos, width, height, centre)) {
        const Vec3 scale = o.LossyScale();
        const Vec2 size = Vec2(scale.x, scale.y) * (pixelsPerUnitAtOne / depth);
        if (size.x >= 2.0f)
          items.push_back({depth, order++, {centre - size * 0.5f, size}, img->color, img->FillAmount(), pos});
      }
    }
    for (const GameObject* child : o.Children()) walk(*child);
  };
  for (const GameObject* root : engine.Roots()) walk(*root);
  if (items.empty()) return;
  // What hides a bar: cover between it and the eye (its animal stands under it), and the HUD.
  std::vector<Cover> cover;
  GatherCover(engine, cover);
  std::vector<Rect> clear;
  if (keepClear) keepClear(clear);
  std::erase_if(items, [&](const Item& it) {
    for (const Rect& r : clear)
      if (Overlaps(it.rect, r)) return true;
    for (const Cover& c : cover)
      if (SightLineMeets(view.position, it.world, c.centre, c.half)) return true;
    return false;
  });
  // Far first; a bar's fill (a child, later in the walk) stays over its back.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::abs(a.depth - b.depth) > 0.05f ? a.depth > b.depth : a.order < b.order;
  });
  for (const Item& it : items) {
    UiStyle s;
    s.radius = it.rect.size.y * 0.5f;
    s.fill = it.fill;
    batch.Shape(it.rect, it.color, s);
  }
}

}  // namespace fh
