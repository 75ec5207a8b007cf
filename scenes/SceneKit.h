#pragma once
// Small builders the scene files share: UI elements on the canvas and 3D props.
// Data only: they create objects and fill components, nothing more.
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/MeshVisual.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/Palette.h"

namespace fh::kit {

// The smallest text size of any screen, in canvas units: on a phone held sideways (390 points
// tall, so 0.54 points a unit) a caption is still about 14 points tall.
inline constexpr float kSmallestText = 26.0f;

// The handheld layout's measures (platform/CanvasLayout.h), in canvas units: a control's smaller
// side and the least gap between two controls of one page. The canvas stays 720 units tall, so
// on a phone held sideways 360 CSS px tall a unit is half a pixel: 50 and 9 px, over a thumb's
// 48 and 8 (and 54 and 9.75 px at 390 px tall).
inline constexpr float kThumb = 100.0f;
inline constexpr float kThumbGap = 18.0f;

// A fixed-size rectangle anchored at `anchor` of the parent, its centre `pos` from it.
inline RectTransform At(Vec2 anchor, Vec2 pos, Vec2 size) { return RectTransform(anchor, pos, size); }
// The same, anchored at the parent's centre.
inline RectTransform Centre(Vec2 pos, Vec2 size) { return RectTransform({0.5f, 0.5f}, pos, size); }

// `reference`, standing at `handheld`'s place in the handheld layout.
inline RectTransform Handheld(RectTransform reference, const RectTransform& handheld) {
  reference.SetHandheld(handheld);
  return reference;
}

// A root object with a Canvas.
GameObject* MakeCanvas(Engine& e, const std::string& name, int sortOrder = 0);

// A UI element with a RectTransform (anchored at `anchor` of the parent, pivot `pos` from it).
GameObject* Ui(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect);

// A full-parent panel with a background colour (it takes pointer events, so it covers what is
// behind it).
GameObject* Panel(Engine& e, GameObject* parent, const std::string& name, Color background,
                  const RectTransform& rect = RectTransform::Stretch());

// A text label.
Text* Label(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect,
            const std::string& text, float fontSize = 28.0f, Color color = {}, TextAlign align = TextAlign::Center);

// A button with a background and a caption (child "Text"); bind it with ->Bind(...).
Button* MakeButton(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect,
                   const std::string& caption, Color background = Color::Rgb(60, 120, 60), float fontSize = 26.0f);

// A picture that does not take presses: a highlight, an icon, a selection frame. `sprite` names
// a shape, an icon ("lock", "cash", ...) or a shot ("shot:...") the front end draws.
GameObject* Mark(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect, Color c,
                 bool shown = true, const std::string& sprite = {});

// Puts icon `sprite` on a control (a button of MakeButton, or anything with a caption child
// "Text" stretched over it), as child "Icon", and makes room for it: on a
// wide button it stands left of the caption (which centres in the room right of it), on a square
// one above the caption, alone in the middle of one without a caption.
GameObject* AddIcon(Engine& e, GameObject* control, const std::string& sprite, Color color = kWhite);
inline GameObject* AddIcon(Engine& e, Button* button, const std::string& sprite, Color color = kWhite) {
  return AddIcon(e, &button->Object(), sprite, color);
}

// A fill image (a bar): background child "Back" and the filled image on the object itself.
Image* Bar(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect, Color fill,
           Color back = Color::Rgb(30, 30, 30, 0.7f));

// A 3D prop with a visual, at a world position, on a layer.
GameObject* Prop(Engine& e, GameObject* parent, const std::string& name, Shape shape, Vec3 size, Color color,
                 Vec3 position, int layer = 0, const std::string& model = {});

}  // namespace fh::kit
