#pragma once
// Draws every active Canvas of the scene, in ascending sortOrder (equal orders in root order),
// each as its RectTransform tree on the canvas scaled to the window (UiLayout.h):
// images (colour, sprite, fill), labels, buttons (pressed and disabled looks), text fields with
// a blinking caret, the key focus's ring over them; under them the world's own images (health
// bars, WorldBars.h), and inside an element with a MinimapView the map (Minimap.h).
//
// Sprites an Image may name: "" a plain rectangle; "round" a rounded button or panel (drawn with
// a soft shadow and a light gloss); "panel" a rounded panel without gloss; "circle"; "ring";
// "arrow" (pointing right), "arrowleft", "arrowup", "arrowdown"; "star"; "shadow" a soft dark
// blur; an icon name of Icons.h ("lock", "cash", ...) its glyph; "shot:<name>" the picture of a
// little 3D scene (ShotCatalogue.h), cropped to cover the element, tinted by the image's colour.
// An unknown sprite draws as "round" (logged once).
#include <filesystem>
#include <string>
#include <string_view>

#include "desktop/Font.h"
#include "desktop/UiBatch.h"
#include "desktop/UiLayout.h"

namespace fh {

class Engine;
class Button;
class SceneShots;
class GameObject;
struct ShotCatalogue;
struct SceneView;

class UiRenderer {
 public:
  // Loads DejaVu Sans (regular, with the icons, and bold) and compiles the shader. The faces are
  // baked here, or taken from the atlases WriteFontAtlases wrote into `atlasFolder` (empty: none;
  // an atlas that cannot be taken is logged and its face baked). False when GL cannot.
  bool Init(const std::filesystem::path& atlasFolder = {});
  // The UI's faces baked as Init bakes them, one atlas file each; false with the reason.
  static bool WriteFontAtlases(const std::filesystem::path& folder, std::string& reason);
  // Gathers the frame's UI into Batch(), which the caller draws with End() (after the 3D pass,
  // unless Batch().CoversWindow()). `view` is the 3D view of this frame (FindSceneView), for
  // world images and the minimap.
  void Render(const Engine& engine, const SceneView& view, int width, int height, float seconds);

  // Where "shot:" sprites get their pictures (null: they draw as plain rectangles).
  void UseShots(SceneShots* shots) { shots_ = shots; }

  // The batch and mapping of the frame being drawn, for overlays drawn after Render.
  UiBatch& Batch() { return batch_; }
  const CanvasMapping& Mapping() const { return mapping_; }

 private:
  void DrawTree(const GameObject& object, float seconds, float pressScale, Vec2 pressCentre, float dim);
  // `button` is the object's Button, or null.
  void DrawElement(const GameObject& object, const Button* button, const Rect& px, float seconds, float dim);
  // The key focus's ring (UiEventSystem::FocusedControl), over everything.
  void DrawKeyFocus(const Engine& engine, float seconds);
  // The window rectangles of the shown UI that the world's images must stay off: every panel,
  // picture and control smaller than most of the screen (a full-screen dimmer or fade is not a
  // panel to stay off).
  void HudRects(const Engine& engine, std::vector<Rect>& out) const;

  Font regular_, bold_;
  UiBatch batch_;
  CanvasMapping mapping_;
  const Engine* engine_ = nullptr;     // the engine of the frame being drawn
  const SceneView* view_ = nullptr;  // and its 3D view
  SceneShots* shots_ = nullptr;
};

// Whether the front end draws `sprite` as asked: a shape above, an icon, or a shot of `shots`.
bool KnownSprite(std::string_view sprite, const ShotCatalogue& shots);

// The shape an Image's sprite name asks for (see above).
UiStyle SpriteStyle(const std::string& sprite, float pixelHeight);

}  // namespace fh
