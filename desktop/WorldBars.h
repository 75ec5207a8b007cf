#pragma once
// Images that live in the 3D world rather than on a canvas (an animal's health bar: an Image on
// an object with no RectTransform and no Canvas above it). Each is drawn facing the screen at its
// object's world position, one world unit scaled by the object's scale across, filled from the
// left by its fill fraction; nearer ones over farther ones, over the 3D view and under the UI.
// Objects beyond their layer's draw distance or behind the camera are not drawn. `view` is the
// frame's 3D view (FindSceneView).
namespace fh {

class Engine;
class UiBatch;
struct SceneView;

void DrawWorldImages(const Engine& engine, const SceneView& view, UiBatch& batch, int width, int height);

}  // namespace fh
