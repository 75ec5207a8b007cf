#pragma once
// The soft columns of light over the hunt's live targets (platform/TargetMarks on the main
// camera): each rises from a little above its target to well above the treetops, so a coin or
// the power behind a stand of pines still shows where to go. Drawn over the 3D view and under
// the UI; narrower with distance down to a least width, and faint close by, where the target
// itself is in plain sight.
namespace fh {

class Engine;
class UiBatch;
struct SceneView;

void DrawBeacons(const Engine& engine, const SceneView& view, UiBatch& batch, int width, int height, float k);

}  // namespace fh
