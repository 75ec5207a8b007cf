/*
 * Gathers a frame's shapes, pictures and glyphs as quads and draws them in the order given, with
 * as few state changes as that order allows. Init comes once, with a current GL context; each
 * frame then runs Begin, the drawing calls, End. Shape, Picture and Label all go through Push,
 * which picks a program for the quad and adds six vertices and one key. The two lists stay in
 * step, quad q owning vertices q * 6 to q * 6 + 5, and DropHidden and End both count on it.
 */
#include "desktop/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "desktop/UiLayout.h"

namespace fh {

namespace {

// Pixels become clip space: in a window 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. The y
// axis is turned over because window y runs down. The five inputs follow the order of Vertex's
// fields, so a change to one needs the same change here and in Init.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aLocal;   // position from the shape's centre (px, y up), half size
layout(location = 3) in vec4 aStyle;   // mode, radius, fill, fill method
layout(location = 4) in vec2 aExtra;   // softness or direction or outline, gloss
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec4 vStyle;
out vec2 vExtra;
void main() {
  vUv = aPosUv.zw;
  vColor = aColor;
  vLocal = aLocal;
  vStyle = aStyle;
  vExtra = aExtra;
  gl_Position = vec4(aPosUv.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosUv.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The rounded box's signed distance (pixels, negative inside), shared by both fragment stages.
constexpr const char* kRoundBox = R"(
float RoundBox(vec2 p, vec2 b, float r) {
  r = min(r, min(b.x, b.y));
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
)";

// Every shape's fragment stage, in four forms made by the preprocessor from this one text, so
// each computes what the full one does for the shapes it takes: UI_TEXT the glyphs (one font's
// atlas, bound for the run); UI_SHAPES rounded boxes with fills from an edge and gloss, and with
// UI_ROUND ellipses, shadows and rings too; UI_RARE the rest (arrows, stars, pictures, radial
// fills; the full form has them all and both atlases). A software renderer runs every branch of a
// stage for every pixel, so a glyph drawn by the full form paid for every shape's distance.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec4 vStyle;
in vec2 vExtra;
uniform sampler2D uAtlas0;
uniform sampler2D uAtlas1;
uniform sampler2D uPicture;
out vec4 fragColor;

float Ellipse(vec2 p, vec2 b) { return (length(p / b) - 1.0) * min(b.x, b.y); }

void main() {
  int mode = int(vStyle.x + 0.5);
  vec2 p = vLocal.xy;
  vec2 hs = vLocal.zw;
  vec4 color = vColor;
  float alpha = 1.0;
#if UI_TEXT
  if (mode == 3 || mode == 4) {
#if UI_RARE
    float s = mode == 3 ? texture(uAtlas0, vUv).r : texture(uAtlas1, vUv).r;
#else
    float s = texture(uAtlas0, vUv).r;
#endif
    float w = max(fwidth(s) * 0.7, 0.01);
    float body = smoothstep(0.5 - w, 0.5 + w, s);
    float outline = vExtra.x;
    if (outline > 0.0) {
      float rim = smoothstep(0.5 - outline - w, 0.5 - outline + w, s);
      color.rgb = mix(vec3(0.05, 0.06, 0.08), color.rgb, body);
      alpha = max(body, rim * 0.75);
    } else {
      alpha = body;
    }
  }
#endif
#if UI_TEXT && UI_SHAPES
  else
#endif
#if UI_SHAPES
  {
    float d;
#if UI_ROUND
    if (mode == 1) {
      d = Ellipse(p, hs);
    } else if (mode == 2) {
      d = RoundBox(p, hs - vExtra.x, vStyle.y);
      alpha = 1.0 - smoothstep(-vExtra.x, vExtra.x, d);
      d = -1.0;
    } else
#endif
#if UI_RARE
    if (mode == 5) {
      int dir = int(vExtra.x + 0.5);
      if (dir == 1) { p = vec2(p.y, -p.x); hs = hs.yx; }
      else if (dir == 2) { p = -p; }
      else if (dir == 3) { p = vec2(-p.y, p.x); hs = hs.yx; }
      // Triangle with its tip at (hs.x, 0) and its base on x = -hs.x.
      vec2 n1 = normalize(vec2(hs.y, 2.0 * hs.x));
      vec2 n2 = vec2(n1.x, -n1.y);
      d = max(max(dot(p - vec2(hs.x, 0.0), n1), dot(p - vec2(hs.x, 0.0), n2)), -p.x - hs.x);
    } else if (mode == 6) {
      float r = min(hs.x, hs.y);
      float seg = 6.2831853 / 5.0;
      float a = atan(p.x, p.y);
      float t = abs(mod(a + seg * 0.5, seg) - seg * 0.5) / (seg * 0.5);
      d = (length(p) - mix(r, r * 0.45, t)) * 0.75;
    } else
#endif
#if UI_ROUND
    if (mode == 7) {
      d = abs(Ellipse(p, hs - vExtra.x * 0.5)) - vExtra.x * 0.5;
    } else
#endif
#if UI_RARE
    if (mode == 8) {
      color *= vec4(texture(uPicture, vUv).rgb, 1.0);
      d = RoundBox(p, hs, vStyle.y);
    } else
#endif
    {
      d = RoundBox(p, hs, vStyle.y);
    }
    alpha *= clamp(0.5 - d, 0.0, 1.0);
    // Filled fraction: 0 horizontal (from the left), 1 vertical (from the bottom), 2 radial
    // (clockwise from the top).
    float fill = vStyle.z;
    int method = int(vStyle.w + 0.5);
    if (fill < 0.9999) {
      if (method == 0) alpha *= clamp(-hs.x + 2.0 * hs.x * fill - p.x + 0.5, 0.0, 1.0);
      else if (method == 1) alpha *= clamp(-hs.y + 2.0 * hs.y * fill - p.y + 0.5, 0.0, 1.0);
#if UI_RARE
      else alpha *= step(fract(atan(p.x, p.y) / 6.2831853 + 1.0), fill);
#endif
    }
    color.rgb *= 1.0 + vExtra.y * 0.22 * clamp(p.y / max(hs.y, 1.0), -1.0, 1.0);
  }
#endif
  fragColor = vec4(color.rgb, color.a * alpha);
}
)";

// A plain rectangle: what the full stage computes for one (its corners' coverage and the colour).
constexpr const char* kPlainFragment = R"(
in vec4 vColor;
in vec4 vLocal;
in vec4 vStyle;
out vec4 fragColor;
void main() {
  float d = RoundBox(vLocal.xy, vLocal.zw, vStyle.y);
  fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

}  // namespace

// Keeps the font pointers for Label and Measure, so both fonts must outlive the batch; either may
// be null or not loaded. Returns false at the first program that fails to build, before any
// texture or buffer is made.
bool UiBatch::Init(const Font* regular, const Font* bold) {
  fonts_[0] = regular;
  fonts_[1] = bold;
  const std::string box(kRoundBox);
  // The switches go in front of the shared text, so the preprocessor cuts each form out of it. All
  // four are defined in every form, as 0 or 1.
  auto form = [&](UiProgram program, const char* name, int text, int shapes, int round, int rare) {
    const std::string defines = "#define UI_TEXT " + std::to_string(text) + "\n#define UI_SHAPES " +
                                std::to_string(shapes) + "\n#define UI_ROUND " + std::to_string(round) +
                                "\n#define UI_RARE " + std::to_string(rare) + "\n";
    return programs_[static_cast<int>(program)].Build(name, kUiVertex, defines + box + kUiFragment);
  };
  if (!form(UiProgram::Full, "ui", 1, 1, 1, 1) || !form(UiProgram::Shapes, "ui shapes", 0, 1, 1, 0) ||
      !form(UiProgram::Boxes, "ui boxes", 0, 1, 0, 0) || !form(UiProgram::Text, "ui text", 1, 0, 0, 0) ||
      !programs_[static_cast<int>(UiProgram::Plain)].Build("ui plain", kUiVertex, box + kPlainFragment))
    return false;
  for (int i = 0; i < 2; ++i) {
    glGenTextures(1, &atlas_[i]);
    glBindTexture(GL_TEXTURE_2D, atlas_[i]);
    const Font* f = fonts_[i];
    // A font that is missing or not loaded gets a single zero texel, so its atlas is still a
    // complete texture.
    const int size = f && f->Loaded() ? f->AtlasSize() : 1;
    const std::uint8_t zero = 0;
    // Atlas rows are packed one byte a pixel. With GL's default alignment of 4, a width that is no
    // multiple of 4 would be read with padding that is not there, and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 f && f->Loaded() ? f->Pixels().data() : &zero);
    // GL's default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // The samplers' units never change: glyphs from unit 0 (the full program's bold ones from 1),
  // pictures from 2.
  for (Shader& program : programs_) {
    // glUniform1i writes to the program in use, so each one is made current before its samplers
    // are set.
    program.Use();
    glUniform1i(program.Uniform("uAtlas0"), 0);
    glUniform1i(program.Uniform("uAtlas1"), 1);
    glUniform1i(program.Uniform("uPicture"), 2);
  }
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  // Floats per attribute, 18 in all like Vertex: position and uv, colour, local position and half
  // size, style, extras. The byte offsets come to 0, 16, 32, 48 and 64, with a stride of 72.
  const int sizes[5] = {4, 4, 4, 4, 2};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    // The vertex array records the buffer bound at this moment, so vbo_ has to be bound before the
    // loop.
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += sizeof(float) * static_cast<std::size_t>(sizes[i]);
  }
  glBindVertexArray(0);
  return true;
}

// Push compares rectangles with this size to find one that covers the window, so it must be set
// before the first shape. At least 1 each way keeps the vertex stage from dividing by zero.
void UiBatch::Begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  vertices_.clear();
  keys_.clear();
  coversWindow_ = false;
}

void UiBatch::Push(const Rect& r, const Color& c, const UiStyle& s, float u0, float v0, float u1, float v1, float mode,
                   GLuint picture) {
  // Quads that would not show leave no key either, so they cannot split a run of like quads.
  if (c.a <= 0.001f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  const float hx = r.size.x * 0.5f, hy = r.size.y * 0.5f;
  // One float serves several shapes: an arrow's direction, a shadow's blur, a ring's line width or
  // a label's outline.
  const float extra = s.shape == UiShape::Arrow ? static_cast<float>(s.direction) : s.softness;
  auto v = [&](float x, float y, float u, float vv, float lx, float ly) {
    vertices_.push_back({x, y, u, vv, c.r, c.g, c.b, c.a, lx, ly, hx, hy, mode, s.radius, s.fill,
                         static_cast<float>(s.fillMethod), extra, s.gloss});
  };
  const float x0 = r.min.x, y0 = r.min.y, x1 = r.min.x + r.size.x, y1 = r.min.y + r.size.y;
  const auto shape = static_cast<UiShape>(static_cast<int>(mode));
  // The same threshold as the fragment stage, so a quad counted as full here is one whose fill the
  // shader would skip.
  const bool filled = s.fill >= 0.9999f;
  // The default stands for ellipses, shadows and rings that are full or filled from an edge; the
  // branches below take the others. Their order matters: a radially filled rectangle must reach
  // the Full branch before the one for plain boxes.
  QuadKey key{UiProgram::Shapes, false, 0};
  if (shape == UiShape::TextRegular || shape == UiShape::TextBold) {
    key = {UiProgram::Text, false, atlas_[shape == UiShape::TextBold ? 1 : 0]};
  } else if (shape == UiShape::Rect && filled && s.gloss == 0.0f && r.size.x * r.size.y >= kPlainPixels) {
    // Every pixel of a square rectangle on whole pixels is covered whole.
    auto whole = [](float f) { return f == std::floor(f); };
    // On whole pixels the outermost pixel centres lie half a pixel inside the edge, so d = -0.5
    // and the coverage is 0.5 + 0.5 = 1. A rounded corner or a fractional edge has partly covered
    // pixels and needs blending.
    const bool opaque = c.a >= 1.0f && s.radius <= 0.0f && whole(x0) && whole(y0) && whole(x1) && whole(y1);
    key = {UiProgram::Plain, opaque, 0};
    if (opaque && x0 <= 0.0f && y0 <= 0.0f && x1 >= static_cast<float>(width_) && y1 >= static_cast<float>(height_))
      coversWindow_ = true;
  } else if (shape == UiShape::Arrow || shape == UiShape::Star || shape == UiShape::Picture ||
             (!filled && s.fillMethod != FillMethod::Horizontal && s.fillMethod != FillMethod::Vertical)) {
    // The texture is part of the key, so a picture with another texture starts a new run; arrows
    // and stars carry 0.
    key = {UiProgram::Full, false, picture};
  } else if (shape == UiShape::Rect) {
    key = {UiProgram::Boxes, false, 0};
  }
  // This also clears `opaque`, so every quad is blended and DropHidden finds no covers. Glyphs
  // need no texture in their key here, as End binds both atlases for the full program.
  if (allFull_) key = {UiProgram::Full, false, picture};
  keys_.push_back(key);
  // Local y runs up, window y down.
  v(x0, y0, u0, v0, -hx, hy);
  // The corners make two triangles sharing the diagonal from top left to bottom right. The first
  // vertex must stay the top left, since DropHidden reads the quad's rectangle from it.
  v(x1, y0, u1, v0, hx, hy);
  v(x1, y1, u1, v1, hx, -hy);
  v(x0, y0, u0, v0, -hx, hy);
  v(x1, y1, u1, v1, hx, -hy);
  v(x0, y1, u0, v1, -hx, -hy);
}

void UiBatch::Shape(const Rect& rect, const Color& color, const UiStyle& style) {
  Push(rect, color, style, 0, 0, 0, 0, static_cast<float>(style.shape));
}

// The shader takes only the texture's colour, not its alpha: how see-through the picture is comes
// from `tint` and the rounded edge.
void UiBatch::Picture(const Rect& rect, GLuint texture, Vec2 uv0, Vec2 uv1, const Color& tint, float radius) {
  UiStyle style;
  style.radius = radius;
  style.shape = UiShape::Picture;
  Push(rect, tint, style, uv0.x, uv0.y, uv1.x, uv1.y, static_cast<float>(UiShape::Picture), texture);
}

// The widest line counts, laid out with a width of 0 as Label does when it does not wrap. Without
// a loaded font the answer is 0.
float UiBatch::Measure(std::string_view text, float pixelSize, bool bold) const {
  const Font* f = fonts_[bold ? 1 : 0];
  if (!f || !f->Loaded()) return 0.0f;
  float w = 0.0f;
  for (const TextLine& line : LayoutText(*f, text, pixelSize, 0.0f)) w = std::max(w, line.width);
  return w;
}

void UiBatch::Label(const Rect& rect, std::string_view text, float pixelSize, const Color& color, TextAlign align,
                    bool bold, float outline, bool wrap) {
  const Font* f = fonts_[bold ? 1 : 0];
  if (!f || !f->Loaded() || text.empty() || pixelSize <= 0.5f) return;
  // The font's metrics are in pixels at the baked size, so at half that size k is 0.5 and every
  // advance, offset and kerning is halved.
  const float k = pixelSize / Font::kBakeSize;
  const std::vector<TextLine> lines = LayoutText(*f, text, pixelSize, wrap ? rect.size.x : 0.0f);
  const float lineHeight = f->LineHeight() * k;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The block of lines is centred, then the ascent leads from its top to the first baseline. Two
  // lines of 20 in a height of 100 start 30 down; a block taller than the rectangle sticks out
  // equally above and below.
  float baseline = rect.min.y + (rect.size.y - blockHeight) * 0.5f + f->Ascent() * k;
  UiStyle style;
  // Push hands softness on as the quad's extra value, which the glyph shader reads as the outline.
  style.softness = outline;
  const float mode = static_cast<float>(bold ? UiShape::TextBold : UiShape::TextRegular);
  for (const TextLine& line : lines) {
    float pen = rect.min.x;
    if (align == TextAlign::Center) pen += (rect.size.x - line.width) * 0.5f;
    if (align == TextAlign::Right) pen += rect.size.x - line.width;
    const Glyph* prev = nullptr;
    for (char32_t cp : line.text) {
      const Glyph* g = f->Find(cp);
      // A character the font lacks takes no room, and `prev` stays, so the next glyph is kerned
      // against the last one found.
      if (!g) continue;
      if (prev) pen += f->Kerning(*prev, *g) * k;
      // A glyph without width, such as a space, needs no quad but still moves the pen below.
      if (g->x1 > g->x0) {
        const Rect quad{{pen + g->x0 * k, baseline + g->y0 * k}, {(g->x1 - g->x0) * k, (g->y1 - g->y0) * k}};
        Push(quad, color, style, g->u0, g->v0, g->u1, g->v1, mode);
      }
      pen += g->advance * k;
      prev = g;
    }
    baseline += lineHeight;
  }
}

// Must run before the upload, as it shortens both lists. The last quad has nothing over it and
// stays, so a batch that was not empty never becomes so.
void UiBatch::DropHidden() {
  // From the last quad back: the opaque rectangles met so far lie over everything before them.
  std::vector<Rect> covers;
  std::size_t kept = keys_.size();
  std::vector<bool> hidden(keys_.size(), false);
  for (std::size_t q = keys_.size(); q-- > 0;) {
    const Vertex& corner = vertices_[q * 6];
    const Rect r{{corner.x, corner.y}, {corner.hx * 2.0f, corner.hy * 2.0f}};
    for (const Rect& cover : covers) {
      // One cover has to hold the whole quad; a quad hidden only by two covers side by side is
      // still drawn.
      if (r.min.x >= cover.min.x && r.min.y >= cover.min.y && r.min.x + r.size.x <= cover.min.x + cover.size.x &&
          r.min.y + r.size.y <= cover.min.y + cover.size.y) {
        hidden[q] = true;
        --kept;
        break;
      }
    }
    // A hidden cover need not be listed: the one that hides it also hides whatever it would.
    if (!hidden[q] && keys_[q].opaque) covers.push_back(r);
  }
  if (kept == keys_.size()) return;
  std::size_t to = 0;
  for (std::size_t q = 0; q < keys_.size(); ++q) {
    if (hidden[q]) continue;
    // The kept quads close up in their old order, which the blending depends on. `to` never passes
    // q, so no quad is overwritten before it has been read.
    if (to != q) {
      keys_[to] = keys_[q];
      std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(q * 6), 6,
                  vertices_.begin() + static_cast<std::ptrdiff_t>(to * 6));
    }
    ++to;
  }
  keys_.resize(to);
  vertices_.resize(to * 6);
}

// Draws into whatever framebuffer is bound, and leaves depth testing, face culling and blending
// off; a caller that needs them must turn them on again.
void UiBatch::End() {
  if (vertices_.empty()) return;
  DropHidden();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Alpha has its own factors so that a solid target stays solid: 0.5 over 1 gives 0.5 + 1 * 0.5 =
  // 1, where the colour's factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (Shader& program : programs_) {
    // Uniforms belong to a program, so each needs the window size, whichever ones the frame then
    // uses.
    program.Use();
    glUniform2f(program.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  }
  // The full program's bold glyphs read unit 1; the run's own texture goes to 0 (glyphs) or 2.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, atlas_[1]);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  // capacity_ counts vertices, not bytes. Growing to twice the need, 1200 for 600, spares a new
  // allocation for each slightly fuller frame.
  if (vertices_.size() > capacity_) {
    capacity_ = vertices_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  // One draw per run of quads with one key, in the order given.
  int program = -1;
  // -1 matches no program and neither blending state, so the first run sets both whatever was left
  // before.
  int blending = -1;
  for (std::size_t first = 0; first < keys_.size();) {
    const QuadKey key = keys_[first];
    std::size_t end = first + 1;
    while (end < keys_.size() && keys_[end] == key) ++end;
    if (static_cast<int>(key.program) != program) {
      program = static_cast<int>(key.program);
      programs_[program].Use();
    }
    if (blending != (key.opaque ? 0 : 1)) {
      blending = key.opaque ? 0 : 1;
      if (blending) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
    }
    // Only these two programs read textures; the others draw with whatever is bound.
    if (key.program == UiProgram::Text) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, key.texture);
    } else if (key.program == UiProgram::Full) {
      glActiveTexture(GL_TEXTURE0);
      // An earlier text run may have left the bold atlas on unit 0, so the regular one is bound
      // again for the full program.
      glBindTexture(GL_TEXTURE_2D, atlas_[0]);
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, key.texture);
    }
    // Quads become vertices by sixes: a run of quads 2 to 4 starts at vertex 12 and draws 18.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((end - first) * 6));
    ++FrameGlStats().drawCalls;
    first = end;
  }
  // Unit 0 is made active again, so a later glBindTexture elsewhere does not land on the picture
  // unit.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // The vectors keep their memory for the next frame, and a second End without new shapes draws
  // nothing.
  vertices_.clear();
  keys_.clear();
  coversWindow_ = false;
}

}  // namespace fh
