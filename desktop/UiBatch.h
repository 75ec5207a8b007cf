#pragma once
// Collects the UI's shapes and glyphs of one frame as vertices in window pixels and draws them in
// order, each run of consecutive quads of one program and texture in one draw call. Shapes are
// drawn by the fragment stage from a distance field: rounded rectangles, ellipses, soft shadows,
// arrows, stars, rings, and filled fractions (horizontal, vertical, radial).
//
// Where the GPU is the CPU (a software renderer runs every branch of a stage for every pixel) a
// pixel should pay only for its own shape, so each quad goes to the cheapest program that draws
// it as the full one does (UiProgram): glyphs to one that only reads their font's atlas, boxes
// to one that computes only a rounded box, ellipses, shadows and rings to one without the rare
// shapes, large plain rectangles (no fill fraction, no gloss,
// at least kPlainPixels: a fade, a dimmed backdrop, a big panel) to one that computes only their
// rounded edge. An opaque plain rectangle on whole pixels is drawn without blending, and what
// lies wholly under one drawn later is left out; CoversWindow says whether one hides the window.
#include <cstdint>
#include <string_view>
#include <vector>

#include "desktop/Font.h"
#include "desktop/GlApi.h"
#include "desktop/Shader.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace fh {

enum class UiShape : int {
  Rect = 0,      // radius: corner radius in pixels (0 square)
  Ellipse = 1,
  Shadow = 2,    // a soft rounded rectangle: radius, and `softness` pixels of blur
  TextRegular = 3,
  TextBold = 4,
  Arrow = 5,     // a triangle; `direction` 0 right, 1 up, 2 left, 3 down
  Star = 6,
  Ring = 7,      // an ellipse's outline, `softness` = line width in pixels
  Picture = 8,   // a texture's pixels (Picture()), tinted, in a rounded rectangle of `radius`
};

struct UiStyle {
  UiShape shape = UiShape::Rect;
  float radius = 0.0f;
  float fill = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  float softness = 0.0f;
  int direction = 0;
  float gloss = 0.0f;  // brightens the top and darkens the bottom (buttons), 0..1
};

// The fragment stages a quad can be drawn with, cheapest last.
enum class UiProgram : std::uint8_t { Full, Shapes, Boxes, Text, Plain };

class UiBatch {
 public:
  bool Init(const Font* regular, const Font* bold);
  void Begin(int width, int height);
  // A shape over `rect` (window pixels: top-left corner, size).
  void Shape(const Rect& rect, const Color& color, const UiStyle& style = {});
  // A label laid out in `rect` (window pixels) at `pixelSize` per line, aligned as asked and
  // centred vertically; `maxWidth` > 0 wraps. `outline` (0..0.3) draws a dark rim.
  void Label(const Rect& rect, std::string_view text, float pixelSize, const Color& color, TextAlign align, bool bold,
             float outline, bool wrap = true);
  // `texture`'s part from uv0 (the rectangle's top left) to uv1 (its bottom right) over `rect`,
  // multiplied by `tint`, its corners rounded by `radius` pixels. Consecutive pictures of one
  // texture share a draw call; each change of texture starts another.
  void Picture(const Rect& rect, GLuint texture, Vec2 uv0, Vec2 uv1, const Color& tint, float radius = 0.0f);
  // Width in pixels of `text` at `pixelSize`.
  float Measure(std::string_view text, float pixelSize, bool bold) const;
  // Whether an opaque rectangle given since Begin covers the whole window (a page over the game:
  // nothing drawn before it shows).
  bool CoversWindow() const { return coversWindow_; }
  // Draws the frame's quads and starts an empty batch.
  void End();
  // Every quad by the full program (tests compare the others with it); off by default.
  void DrawAllWithFullProgram(bool full) { allFull_ = full; }

  static constexpr float kPlainPixels = 40'000.0f;

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float lx, ly, hx, hy;
    float mode, radius, fill, method, extra, gloss;
  };
  void Push(const Rect& rect, const Color& c, const UiStyle& s, float u0, float v0, float u1, float v1, float mode,
            GLuint picture = 0);

  // Quads wholly under an opaque rectangle drawn after them leave the batch.
  void DropHidden();

  const Font* fonts_[2] = {nullptr, nullptr};
  GLuint atlas_[2] = {0, 0};
  Shader programs_[5];  // by UiProgram
  GLuint vao_ = 0, vbo_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;  // six a quad
  // What each quad is drawn with: consecutive quads of one key share a draw.
  struct QuadKey {
    UiProgram program;
    bool opaque;      // a plain rectangle with alpha 1 on whole pixels: no blending needed
    GLuint texture;   // the glyphs' atlas or the picture (0: none)
    bool operator==(const QuadKey&) const = default;
  };
  std::vector<QuadKey> keys_;  // one a quad
  bool coversWindow_ = false;
  bool allFull_ = false;
  int width_ = 1, height_ = 1;
};

}  // namespace fh
