#include "desktop/UiBatch.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "desktop/UiLayout.h"

namespace fh {

namespace {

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
  if (mode == 3 || mode == 4) {
    float s = mode == 3 ? texture(uAtlas0, vUv).r : texture(uAtlas1, vUv).r;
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
  } else {
    float d;
    if (mode == 1) {
      d = Ellipse(p, hs);
    } else if (mode == 2) {
      d = RoundBox(p, hs - vExtra.x, vStyle.y);
      alpha = 1.0 - smoothstep(-vExtra.x, vExtra.x, d);
      d = -1.0;
    } else if (mode == 5) {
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
    } else if (mode == 7) {
      d = abs(Ellipse(p, hs - vExtra.x * 0.5)) - vExtra.x * 0.5;
    } else if (mode == 8) {
      color *= vec4(texture(uPicture, vUv).rgb, 1.0);
      d = RoundBox(p, hs, vStyle.y);
    } else {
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
      else alpha *= step(fract(atan(p.x, p.y) / 6.2831853 + 1.0), fill);
    }
    color.rgb *= 1.0 + vExtra.y * 0.22 * clamp(p.y / max(hs.y, 1.0), -1.0, 1.0);
  }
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

bool UiBatch::Init(const Font* regular, const Font* bold) {
  fonts_[0] = regular;
  fonts_[1] = bold;
  if (!shader_.Build("ui", kUiVertex, std::string(kRoundBox) + kUiFragment) ||
      !plain_.Build("ui plain", kUiVertex, std::string(kRoundBox) + kPlainFragment))
    return false;
  for (int i = 0; i < 2; ++i) {
    glGenTextures(1, &atlas_[i]);
    glBindTexture(GL_TEXTURE_2D, atlas_[i]);
    const Font* f = fonts_[i];
    const int size = f && f->Loaded() ? f->AtlasSize() : 1;
    const std::uint8_t zero = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 f && f->Loaded() ? f->Pixels().data() : &zero);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const int sizes[5] = {4, 4, 4, 4, 2};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += sizeof(float) * static_cast<std::size_t>(sizes[i]);
  }
  glBindVertexArray(0);
  return true;
}

void UiBatch::Begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  vertices_.clear();
  runs_.clear();
}

void UiBatch::Push(const Rect& r, const Color& c, const UiStyle& s, float u0, float v0, float u1, float v1, float mode) {
  if (c.a <= 0.001f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  const float hx = r.size.x * 0.5f, hy = r.size.y * 0.5f;
  const float extra = s.shape == UiShape::Arrow ? static_cast<float>(s.direction) : s.softness;
  auto v = [&](float x, float y, float u, float vv, float lx, float ly) {
    vertices_.push_back({x, y, u, vv, c.r, c.g, c.b, c.a, lx, ly, hx, hy, mode, s.radius, s.fill,
                         static_cast<float>(s.fillMethod), extra, s.gloss});
  };
  const bool plain = mode == static_cast<float>(UiShape::Rect) && s.fill >= 0.9999f && s.gloss == 0.0f &&
                     r.size.x * r.size.y >= kPlainPixels;
  if (runs_.empty() || runs_.back().plain != plain)
    runs_.push_back({vertices_.size(), runs_.empty() ? 0u : runs_.back().picture, plain});
  const float x0 = r.min.x, y0 = r.min.y, x1 = r.min.x + r.size.x, y1 = r.min.y + r.size.y;
  // Local y runs up, window y down.
  v(x0, y0, u0, v0, -hx, hy);
  v(x1, y0, u1, v0, hx, hy);
  v(x1, y1, u1, v1, hx, -hy);
  v(x0, y0, u0, v0, -hx, hy);
  v(x1, y1, u1, v1, hx, -hy);
  v(x0, y1, u0, v1, -hx, -hy);
}

void UiBatch::Shape(const Rect& rect, const Color& color, const UiStyle& style) {
  Push(rect, color, style, 0, 0, 0, 0, static_cast<float>(style.shape));
}

void UiBatch::Picture(const Rect& rect, GLuint texture, Vec2 uv0, Vec2 uv1, const Color& tint, float radius) {
  if (runs_.empty() || runs_.back().picture != texture || runs_.back().plain)
    runs_.push_back({vertices_.size(), texture, false});
  UiStyle style;
  style.radius = radius;
  Push(rect, tint, style, uv0.x, uv0.y, uv1.x, uv1.y, static_cast<float>(UiShape::Picture));
}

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
  const float k = pixelSize / Font::kBakeSize;
  const std::vector<TextLine> lines = LayoutText(*f, text, pixelSize, wrap ? rect.size.x : 0.0f);
  const float lineHeight = f->LineHeight() * k;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float baseline = rect.min.y + (rect.size.y - blockHeight) * 0.5f + f->Ascent() * k;
  UiStyle style;
  style.softness = outline;
  const float mode = static_cast<float>(bold ? UiShape::TextBold : UiShape::TextRegular);
  for (const TextLine& line : lines) {
    float pen = rect.min.x;
    if (align == TextAlign::Center) pen += (rect.size.x - line.width) * 0.5f;
    if (align == TextAlign::Right) pen += rect.size.x - line.width;
    const Glyph* prev = nullptr;
    for (char32_t cp : line.text) {
      const Glyph* g = f->Find(cp);
      if (!g) continue;
      if (prev) pen += f->Kerning(*prev, *g) * k;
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

void UiBatch::End() {
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  glUniform2f(shader_.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_[0]);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, atlas_[1]);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(shader_.Uniform("uAtlas0"), 0);
  glUniform1i(shader_.Uniform("uAtlas1"), 1);
  glUniform1i(shader_.Uniform("uPicture"), 2);
  plain_.Use();
  glUniform2f(plain_.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  if (vertices_.size() > capacity_) {
    capacity_ = vertices_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  // One draw per run: one picture texture, one of the two shaders (one draw in all for a UI
  // without pictures or large plain rectangles).
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].first : vertices_.size();
    if (end == runs_[r].first) continue;
    (runs_[r].plain ? plain_ : shader_).Use();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, runs_[r].picture);
    glActiveTexture(GL_TEXTURE0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runs_[r].first), static_cast<GLsizei>(end - runs_[r].first));
    ++FrameGlStats().drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  vertices_.clear();
  runs_.clear();
}

}  // namespace fh
