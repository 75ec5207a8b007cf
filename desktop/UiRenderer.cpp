/*
 * Turns the active canvases of a scene into shapes, labels and pictures in one batch per frame.
 * Init has to give the batch its fonts before Render, which sets the mapping and then adds
 * beacons, world images, the canvas trees and the key focus frame in that order. DrawTree walks
 * objects parent first, handing press scale and dimming down by value, and DrawElement draws one
 * object's image, text and input field. Render sets the engine and view pointers anew, and they
 * are good only while that frame's engine and view live.
 */
#include "desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "desktop/Beacons.h"
#include "desktop/Icons.h"
#include "desktop/Minimap.h"
#include "desktop/SceneShots.h"
#include "desktop/WorldBars.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/MinimapView.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"
#include "platform/Text.h"
#include "platform/Utf8.h"

namespace fh {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The weights add up to 1, so white gives 1. DrawElement rims colours above 0.65: a white label
// dimmed to 0.6 falls below that and loses its rim.
float Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Scales about `centre`, not the corner: 100 px from 0 at 0.94 about 50 becomes 94 px from 3.
Rect Pressed(const Rect& r, float scale, Vec2 centre) {
  if (scale == 1.0f) return r;
  return {centre + (r.min - centre) * scale, r.size * scale};
}

// The style of a shape's name; false for a name that is no shape.
bool ShapeStyle(std::string_view sprite, float pixelHeight, UiStyle& s) {
  // Corners grow with the height up to a cap: 40 px gives 12, 100 px gives 22 rather than 30.
  const float corner = std::min(pixelHeight * 0.3f, 22.0f);
  if (sprite.empty()) return true;
  if (sprite == "round") {
    s.radius = corner;
    s.gloss = 1.0f;
  } else if (sprite == "panel") {
    s.radius = corner;
  } else if (sprite == "circle") {
    s.shape = UiShape::Ellipse;
  } else if (sprite == "ring") {
    s.shape = UiShape::Ring;
    s.softness = std::max(pixelHeight * 0.08f, 2.0f);
  } else if (sprite == "arrow" || sprite == "arrowright") {
    s.shape = UiShape::Arrow;
  } else if (sprite == "arrowup") {
    s.shape = UiShape::Arrow;
    s.direction = 1;
  } else if (sprite == "arrowleft") {
    s.shape = UiShape::Arrow;
    s.direction = 2;
  } else if (sprite == "arrowdown") {
    s.shape = UiShape::Arrow;
    s.direction = 3;
  } else if (sprite == "star") {
    s.shape = UiShape::Star;
  } else if (sprite == "shadow") {
    s.shape = UiShape::Shadow;
    s.radius = corner;
    s.softness = std::max(pixelHeight * 0.15f, 4.0f);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// A shot name is judged by the catalogue alone, known when its width is above zero; other names
// are tried as shapes, then as icons. The height of 1 is arbitrary because the filled style is
// thrown away.
bool KnownSprite(std::string_view sprite, const ShotCatalogue& shots) {
  if (const std::string_view shot = ShotOfSprite(sprite); !shot.empty()) return shots.pixels(shot).width > 0;
  UiStyle unused;
  return ShapeStyle(sprite, 1.0f, unused) || IconCodepoint(sprite) != 0;
}

UiStyle SpriteStyle(const std::string& sprite, float pixelHeight) {
  UiStyle s;
  if (!ShapeStyle(sprite, pixelHeight, s)) {
    static std::set<std::string> warned;
    // The set lives as long as the program, so a name drawn every frame is logged once.
    if (warned.insert(sprite).second) Log("ui: no sprite named '" + sprite + "'; drawing a rounded panel");
    s.radius = std::min(pixelHeight * 0.3f, 22.0f);
  }
  return s;
}

namespace {

constexpr const char* kRegularAtlas = "ui-regular.atlas";
constexpr const char* kBoldAtlas = "ui-bold.atlas";

// The icons go into the regular face, which is why DrawElement looks for them in `regular_` and
// draws them with bold off.
void BakeRegular(Font& font) {
  font.Load(kUiFontRegular);
  std::vector<char32_t> icons;
  for (const Icon& icon : kIcons) icons.push_back(icon.codepoint);
  font.AddGlyphs(kIconFontFile, icons);
}
void BakeBold(Font& font) { font.Load(kUiFontBold); }

// The face from its atlas in `folder` when there is one that loads, else baked.
void TakeFace(Font& font, const std::filesystem::path& folder, const char* atlas, const char* fontFile,
              void (*bake)(Font&)) {
  if (!folder.empty()) {
    std::string reason;
    if (font.LoadAtlas(folder / atlas, fontFile, reason)) return;
    Log("ui: the font atlas " + (folder / atlas).string() + " cannot be used (" + reason + "); baking the face");
  }
  bake(font);
}

}  // namespace

bool UiRenderer::Init(const std::filesystem::path& atlasFolder) {
  TakeFace(regular_, atlasFolder, kRegularAtlas, kUiFontRegular, &BakeRegular);
  TakeFace(bold_, atlasFolder, kBoldAtlas, kUiFontBold, &BakeBold);
  // Without a bold face the batch gets the regular one twice, so bold labels still have a font.
  return batch_.Init(&regular_, bold_.Loaded() ? &bold_ : &regular_);
}

bool UiRenderer::WriteFontAtlases(const std::filesystem::path& folder, std::string& reason) {
  Font regular, bold;
  BakeRegular(regular);
  BakeBold(bold);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // `&&` stops at the first failure, so `reason` tells of that one, and no bold atlas is written
  // after a failed regular one.
  return regular.WriteAtlas(folder / kRegularAtlas, reason) && bold.WriteAtlas(folder / kBoldAtlas, reason);
}

void UiRenderer::Render(const Engine& engine, const SceneView& view, int width, int height, float seconds) {
  engine_ = &engine;
  view_ = &view;
  // Set before anything draws: the beacons take its scale, and HudRects converts with it.
  mapping_ = CanvasMapping::ForWindow(width, height);
  batch_.Begin(width, height);
  DrawBeacons(engine, view, batch_, width, height, mapping_.scale);
  DrawWorldImages(engine, view, batch_, width, height, [&](std::vector<Rect>& out) { HudRects(engine, out); });
  std::vector<std::pair<int, const GameObject*>> canvases;
  for (const GameObject* root : engine.Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    if (const Canvas* c = root->GetComponent<Canvas>(); c && c->Enabled()) canvases.push_back({c->sortOrder, root});
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, root] : canvases)
    for (const GameObject* child : root->Children()) DrawTree(*child, seconds, 1.0f, {0, 0}, 1.0f);
  DrawKeyFocus(engine, seconds);
}

void UiRenderer::HudRects(const Engine& engine, std::vector<Rect>& out) const {
  // Half the window's area: at 1280 x 720 a rectangle has to stay under 460800 square pixels to
  // count, so a 640 x 720 panel is left out.
  const float most = 0.5f * mapping_.window.x * mapping_.window.y;
  std::vector<const GameObject*> walk;
  for (const GameObject* root : engine.Roots())
    if (root->ActiveInHierarchy() && root->GetComponent<Canvas>()) walk.push_back(root);
  while (!walk.empty()) {
    const GameObject* o = walk.back();
    walk.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    const RectTransform* rt = o->GetComponent<RectTransform>();
    const Image* image = o->GetComponent<Image>();
    if (rt && ((image && image->Enabled() && image->color.a >= 0.1f) || o->GetComponent<MinimapView>() ||
               o->GetComponent<Button>())) {
      const Rect r = mapping_.ToWindowRect(rt->CanvasRect());
      if (r.size.x * r.size.y < most) out.push_back(r);
    }
    // Children are pushed even when their parent has no rectangle or did not count, so a control
    // on a full-screen dimmer is still found.
    walk.insert(walk.end(), o->Children().begin(), o->Children().end());
  }
}

void UiRenderer::DrawKeyFocus(const Engine& engine, float seconds) {
  const UiEventSystem* ui = engine.FindSystem<UiEventSystem>();
  const GameObject* focused = ui ? ui->FocusedControl() : nullptr;
  const RectTransform* rt = focused ? focused->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // An ice-blue frame with a dark rim round the control, a little outside it, breathing slowly
  // so the eye finds it on any background; blue, so it is not taken for the gold markers of
  // what is chosen.
  const float k = mapping_.scale;
  const float pad = 8.0f * k;
  const float line = std::max(4.0f, 6.0f * k);
  const float rim = std::max(1.5f, 2.0f * k);
  Rect r = mapping_.ToWindowRect(rt->CanvasRect());
  r.min -= Vec2{pad};
  r.size += Vec2{2.0f * pad};
  // The two horizontal bars take the full width and the upright ones only the height between them,
  // so the corners are not painted twice, which would show in a translucent colour.
  auto frame = [&](const Rect& box, float width, const Color& colour) {
    batch_.Shape({box.min, {box.size.x, width}}, colour);
    batch_.Shape({{box.min.x, box.min.y + box.size.y - width}, {box.size.x, width}}, colour);
    batch_.Shape({{box.min.x, box.min.y + width}, {width, box.size.y - 2.0f * width}}, colour);
    batch_.Shape({{box.min.x + box.size.x - width, box.min.y + width}, {width, box.size.y - 2.0f * width}}, colour);
  };
  // The dark frame goes first and starts one rim further out: with k at 1 it is 10 px wide, and
  // the 6 px line over it leaves 2 px dark on both sides.
  frame({r.min - Vec2{rim}, r.size + Vec2{2.0f * rim}}, line + 2.0f * rim, Color::Rgb(8, 20, 34, 0.85f));
  // Swings between 0.7 and 1.0, once in about 1.6 seconds.
  const float glow = 0.85f + 0.15f * std::sin(seconds * 4.0f);
  frame(r, line, Color::Rgb(110, 215, 255, glow));
}

void UiRenderer::DrawTree(const GameObject& object, float seconds, float pressScale, Vec2 pressCentre, float dim) {
  if (!object.ActiveInHierarchy()) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (rt) {
    Rect px = Pressed(mapping_.ToWindowRect(rt->CanvasRect()), pressScale, pressCentre);
    const Button* button = object.GetComponent<Button>();
    // A pressed button shrinks a little, with everything on it.
    if (button && button->pressed && button->IsInteractable()) {
      pressCentre = px.Center();
      pressScale *= 0.94f;
      // `px` already holds the inherited scale, so only the new 0.94 is applied here.
      px = Pressed(px, 0.94f, pressCentre);
    }
    DrawElement(object, button, px, seconds, dim);
    if (const MinimapView* map = object.GetComponent<MinimapView>(); map && map->Enabled())
      Minimap::Draw(*engine_, *view_, *map, batch_, px, mapping_.scale);
    // Comes after DrawElement, so the button's own image shows disabledTint and the 0.6 reaches
    // only its children; a disabled button inside another multiplies it to 0.36.
    if (button && !button->IsInteractable()) dim *= 0.6f;
  }
  for (const GameObject* child : object.Children()) DrawTree(*child, seconds, pressScale, pressCentre, dim);
}

void UiRenderer::DrawElement(const GameObject& object, const Button* button, const Rect& px, float seconds, float dim) {
  const float k = mapping_.scale;
  // Disabled is tested first and wins over pressed.
  const Color tint = !button ? Color{} : !button->IsInteractable() ? button->disabledTint
                                       : button->pressed            ? button->pressedTint
                                                                    : Color{};
  // A dim of 0.6 turns white into 0.6 grey with alpha 0.85; a dim of 1 changes nothing.
  const Color dimmed{dim, dim, dim, dim < 1.0f ? 0.85f : 1.0f};

  if (const Image* image = object.GetComponent<Image>(); image && image->Enabled()) {
    const Color color = Multiply(Multiply(image->color, tint), dimmed);
    if (const std::string_view shot = ShotOfSprite(image->sprite); !shot.empty()) {
      const ShotTexture* picture = shots_ ? &shots_->Get(shot) : nullptr;
      const float radius = std::min(px.size.y * 0.08f, 10.0f * k);
      if (picture && picture->texture) {
        // Cropped to cover the element, keeping the middle; the rows run bottom up.
        const float shotAspect = static_cast<float>(picture->size.width) / static_cast<float>(picture->size.height);
        const float aspect = px.size.x / std::max(px.size.y, 1.0f);
        // Only the side that sticks out is cut: a 2:1 shot in a square element gets du = 0.5 * (1
        // - 1 / 2) = 0.25, showing u from 0.25 to 0.75, while dv stays 0.
        const float du = aspect < shotAspect ? 0.5f * (1.0f - aspect / shotAspect) : 0.0f;
        const float dv = aspect > shotAspect ? 0.5f * (1.0f - shotAspect / aspect) : 0.0f;
        batch_.Picture(px, picture->texture, {du, 1.0f - dv}, {1.0f - du, dv}, color, radius);
      } else {
        UiStyle plain;
        plain.radius = radius;
        batch_.Shape(px, color, plain);
      }
    } else if (const char32_t icon = IconCodepoint(image->sprite); icon && regular_.Find(icon) != regular_.Find(U'?')) {
      // An icon: one glyph of the icon font, as tall as the image, in the image's colour.
      const float outline = Luminance(color) > 0.65f ? 0.12f : 0.0f;
      batch_.Label(px, EncodeUtf8(icon), px.size.y * 0.9f, color, TextAlign::Center, false, outline, false);
    } else {
      // An icon whose lookup gives the same result as '?' counts as missing and comes here too.
      UiStyle style = SpriteStyle(image->sprite, px.size.y);
      style.fill = image->FillAmount();
      style.fillMethod = image->fillMethod;
      // Only at full fill: a partly filled bar would otherwise cast the shadow of its whole
      // rectangle. 0.999 allows for rounding.
      if (image->sprite == "round" && style.fill >= 0.999f) {
        // A soft drop shadow under raised buttons and panels.
        UiStyle shadow;
        shadow.shape = UiShape::Shadow;
        shadow.radius = style.radius;
        shadow.softness = 5.0f * k + 1.0f;
        // Added before the shape to lie under it, 4 units lower; its alpha follows the image's, so
        // both fade together.
        batch_.Shape({px.min + Vec2(0.0f, 4.0f * k), px.size}, Color{0, 0, 0, 0.28f * color.a}, shadow);
      }
      batch_.Shape(px, color, style);
    }
  }

  if (const Text* text = object.GetComponent<Text>(); text && text->Enabled() && !text->text.empty()) {
    // The tint gives only its alpha, so a label on the button object itself keeps its hue when
    // pressed or disabled.
    const Color color = Multiply(Multiply(text->color, dimmed), Color{1, 1, 1, tint.a});
    // Light labels get a dark rim so they read over a bright sky or a snowy wolf.
    const float outline = Luminance(color) > 0.65f ? 0.16f : 0.0f;
    batch_.Label(px, text->text, text->fontSize * k, color, text->align, text->bold, outline);
  }

  if (const InputField* field = object.GetComponent<InputField>(); field && field->Enabled()) {
    const float pad = 12.0f * k;
    const Rect inner{{px.min.x + pad, px.min.y}, {std::max(px.size.x - 2.0f * pad, 1.0f), px.size.y}};
    const bool empty = field->GetText().empty();
    const float size = field->fontSize * k;
    // A focused empty field skips the placeholder and shows just the caret.
    if (empty && !field->IsFocused())
      batch_.Label(inner, field->placeholder, size, Multiply(field->placeholderColor, dimmed), TextAlign::Left, false,
                   0.0f, false);
    else
      batch_.Label(inner, field->GetText(), size, Multiply(field->textColor, dimmed), TextAlign::Left, false, 0.0f,
                   false);
    // The caret blinks twice a second after the last character.
    if (field->IsFocused() && std::fmod(seconds, 1.0f) < 0.6f) {
      // Shown for the first 0.6 of each second. The text is measured at the size and in the
      // regular face its label uses, or the caret would drift from the text's end.
      const float x = inner.min.x + batch_.Measure(field->GetText(), size, false) + 2.0f * k;
      batch_.Shape({{x, px.Center().y - size * 0.55f}, {std::max(2.0f * k, 1.5f), size * 1.1f}},
                   field->textColor);
    }
  }
}

}  // namespace fh
