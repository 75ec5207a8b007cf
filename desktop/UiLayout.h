#pragma once
// The pure geometry of the UI: how the canvas fills a window, and how a label's text breaks into
// lines. No GL; tests check them directly.
#include <string>
#include <string_view>
#include <vector>

#include "platform/CanvasLayout.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace fh {

class Font;

// The canvas takes the window's shape: a window wider than the 1280 x 720 reference keeps its
// height of 720 units and grows wider, a taller one keeps its width of 1280 and grows taller.
// It covers the whole window at one uniform scale, so an element anchored to an edge or a
// corner stays at that edge and a centred one in the middle. Window points are pixels from
// the top-left corner, y down; canvas points are units from the bottom-left, y up.
// A window shorter than kHandheldBelowPoints points (a phone's held sideways: 320 to 430 CSS px;
// a monitor's window is rarely under 600) and at least twice as wide as tall (a phone since 18:9
// screens; the handheld layout's rows need a canvas kHandheldLeastWidth units wide) takes the
// handheld layout, whose controls are a thumb wide there; a window's points are its pixels over
// `pixelsPerPoint` (the page's device pixel ratio, a high-density monitor's scale). A 16:9 phone
// keeps the reference layout.
inline constexpr float kHandheldBelowPoints = 500.0f;
inline constexpr float kHandheldLeastWidth = 1440.0f;

struct CanvasMapping {
  float scale = 1.0f;  // window pixels per canvas unit
  Vec2 canvas{1280.0f, 720.0f};
  Vec2 window{1280.0f, 720.0f};
  CanvasLayout layout = CanvasLayout::Reference;

  static CanvasMapping ForWindow(int width, int height, float pixelsPerPoint = 1.0f);
  Vec2 ToWindow(Vec2 canvasPoint) const;
  Vec2 ToCanvas(Vec2 windowPoint) const;
  // A canvas rectangle as window pixels: top-left corner and size.
  Rect ToWindowRect(const Rect& canvasRect) const;
};

// One laid-out line: the byte range of its text and its width in canvas units.
struct TextLine {
  std::u32string text;
  float width = 0.0f;
};

// Breaks `text` into lines at "\n" and, when `maxWidth` > 0, between words (a word longer than
// the width gets a line of its own). Widths are for `fontSize` canvas units per line height.
std::vector<TextLine> LayoutText(const Font& font, std::string_view text, float fontSize, float maxWidth);
float MeasureText(const Font& font, std::u32string_view text, float fontSize);

}  // namespace fh
