#pragma once
// The fixed-function state of a 3D pass, or of a group of draws inside one, as data: each pass of
// Renderer3D names its state once (kPassStates) and StateCache sets it when the pass starts,
// changing only what differs from what is set. Every 3D pass tests depth with GL_LEQUAL, culls
// back faces wound clockwise (SceneView::View mirrors x) and blends source alpha over.
#include <iterator>
#include <optional>

#include "desktop/DrawList.h"

namespace fh {

struct RenderState {
  bool depthTest = true;
  bool depthWrite = true;
  bool blend = false;
  bool cullBack = true;
  // Polygon offset (factor, units); (0, 0) leaves it off.
  float offsetFactor = 0.0f, offsetUnits = 0.0f;
  bool operator==(const RenderState&) const = default;
};

struct PassState {
  DrawPass pass;
  const char* name;
  RenderState state;
};

inline constexpr PassState kPassStates[] = {
    // Depth from the sun: every caster, both sides, pushed back a little against acne.
    {DrawPass::Shadow, "shadow", {.cullBack = false, .offsetFactor = 1.0f, .offsetUnits = 1.0f}},
    {DrawPass::Opaque, "opaque", {}},
    // On the far plane, depth tested and never written, so it shades only what is left.
    {DrawPass::Sky, "sky", {.depthWrite = false, .cullBack = false}},
    // Footprints laid on the ground: blended, depth tested, never written, pulled forward.
    {DrawPass::Blobs, "blobs", {.depthWrite = false, .blend = true, .offsetFactor = -2.0f, .offsetUnits = -2.0f}},
    {DrawPass::Translucent, "translucent", {.depthWrite = false, .blend = true}},
    {DrawPass::Water, "water", {.depthWrite = false, .blend = true, .cullBack = false}},
    // Copies between targets; it leaves the state the UI expects after the 3D pass.
    {DrawPass::Resolve, "resolve", {.cullBack = false}},
};
static_assert(std::size(kPassStates) == kDrawPassCount, "every pass has its state");
static_assert(
    [] {
      for (int i = 0; i < kDrawPassCount; ++i)
        if (static_cast<int>(kPassStates[i].pass) != i) return false;
      return true;
    }(),
    "kPassStates holds the passes in DrawPass order");

inline const RenderState& PassRenderState(DrawPass pass) { return kPassStates[static_cast<int>(pass)].state; }

// The state a group draws with inside its pass: the pass's, except that the ground cover's
// blades are seen from both sides.
RenderState GroupRenderState(DrawPass pass, DrawGroup group);

class StateCache {
 public:
  // Forgets what is set (another renderer drew in between): the next Apply sets everything.
  void Reset() { current_.reset(); }
  void Apply(const RenderState& state);
  // The resolve pass's state, with counter-clockwise front faces again, as the UI expects after
  // the 3D pass; forgets what is set.
  void Leave();

 private:
  std::optional<RenderState> current_;
};

}  // namespace fh
