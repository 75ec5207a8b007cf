/*
 * Small builders the scenes compose their screens from. The UI ones go through Ui, which gives an
 * object its rectangle and layer before the caller adds an image, text or button. Some return the
 * object and others the component a caller will go on changing, such as the Text or the bar's
 * fill.
 */
#include "scenes/SceneKit.h"

namespace fh::kit {

GameObject* MakeCanvas(Engine& e, const std::string& name, int sortOrder) {
  GameObject* o = e.CreateObject(name);
  o->AddComponent<Canvas>()->sortOrder = sortOrder;
  o->SetLayer(5);
  return o;
}

GameObject* Ui(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect) {
  GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<RectTransform>(rect);
  o->SetLayer(5);
  return o;
}

GameObject* Panel(Engine& e, GameObject* parent, const std::string& name, Color background, const RectTransform& rect) {
  GameObject* o = Ui(e, parent, name, rect);
  o->AddComponent<Image>(background);
  return o;
}

Text* Label(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect, const std::string& text,
            float fontSize, Color color, TextAlign align) {
  GameObject* o = Ui(e, parent, name, rect);
  return o->AddComponent<Text>(text, fontSize, color, align);
}

Button* MakeButton(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect,
                   const std::string& caption, Color background, float fontSize) {
  GameObject* o = Ui(e, parent, name, rect);
  o->AddComponent<Image>(background, "round");
  // An empty caption creates no "Text" child, and AddIcon looks for that name to choose its
  // layout, so the two must agree.
  if (!caption.empty()) Label(e, o, "Text", RectTransform::Stretch(), caption, fontSize);
  return o->AddComponent<Button>();
}

// Takes no presses, so a mark laid over a button leaves the button usable.
GameObject* Mark(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect, Color c,
                 bool shown, const std::string& sprite) {
  GameObject* o = Ui(e, parent, name, rect);
  o->AddComponent<Image>(c, sprite)->raycastTarget = false;
  o->SetActive(shown);
  return o;
}

// The control must already have a RectTransform, and its sizeDelta must be its real size, since
// the icon is scaled from it. A caption is expected to stretch over the control, as MakeButton
// leaves it.
GameObject* AddIcon(Engine& e, GameObject* control, const std::string& sprite, Color color) {
  GameObject& o = *control;
  const Vec2 size = o.GetComponent<RectTransform>()->sizeDelta;
  GameObject* caption = o.FindChild("Text");
  RectTransform* text = caption ? caption->GetComponent<RectTransform>() : nullptr;
  if (!text) return Mark(e, &o, "Icon", Centre({0, 0}, Vec2(size.y * 0.55f)), color, true, sprite);
  // Wide enough for icon and caption side by side. At 260 by 100 the icon is 50 and the pad 32:
  // the caption narrows by 82 and shifts right by 41, so only its left edge moves.
  if (size.x >= 1.6f * size.y) {
    const float icon = size.y * 0.5f, pad = size.y * 0.32f;
    text->anchoredPosition.x = (pad + icon) * 0.5f;
    text->sizeDelta.x = -(pad + icon);
    return Mark(e, &o, "Icon", At({0.0f, 0.5f}, {pad + icon * 0.5f, 0}, Vec2(icon)), color, true, sprite);
  }
  // Icon in the upper half, the caption in a band under it.
  const float icon = size.y * 0.42f;
  // At a height of 100 the caption becomes a band 42 high, centred 27 below the middle, which
  // leaves 2 units under it.
  text->anchoredPosition.y = -size.y * 0.27f;
  text->sizeDelta.y = -size.y * 0.58f;
  return Mark(e, &o, "Icon", Centre({0, size.y * 0.14f}, Vec2(icon)), color, true, sprite);
}

// Returns the inner fill, not the holder; the back colour shows around it as a thin border.
Image* Bar(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect, Color fill, Color back) {
  GameObject* holder = Ui(e, parent, name + "Back", rect);
  holder->AddComponent<Image>(back)->raycastTarget = false;
  GameObject* o = Ui(e, holder, name, RectTransform::Stretch(2.0f));
  Image* img = o->AddComponent<Image>(fill);
  img->raycastTarget = false;
  return img;
}

GameObject* Prop(Engine& e, GameObject* parent, const std::string& name, Shape shape, Vec3 size, Color color,
                 Vec3 position, int layer, const std::string& model) {
  GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<MeshVisual>(shape, size, color, model);
  o->SetPosition(position);
  o->SetLayer(layer);
  return o;
}

}  // namespace fh::kit
