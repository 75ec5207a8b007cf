#pragma once
// Images that live in the 3D world rather than on a canvas (an animal's health bar: an Image on
// an object with no RectTransform and no Canvas above it). Each is drawn facing the screen at its
// object's world position, one world unit scaled by the object's scale across, filled from the
// left by its fill fraction; nearer ones over farther ones, over the 3D view and under the UI.
// Objects beyond their layer's draw distance or behind the camera are not drawn, nor are those
// that cover (a tree, a bush or a rock that has not given way to the view: platform/SightLine)
// hides from the eye, nor any that would overlap one of `keepClear`'s rectangles (window
// pixels: the HUD's panels and controls and the minimap), which `keepClear` fills only when
// there is an image to draw. `view` is the frame's 3D view (FindSceneView).
#include <functional>
#include <vector>

#include "platform/RectTransform.h"

namespace fh {

class Engine;
class UiBatch;
struct SceneView;

void DrawWorldImages(const Engine& engine, const SceneView& view, UiBatch& batch, int width, int height,
                     const std::function<void(std::vector<Rect>&)>& keepClear = {});

}  // namespace fh
