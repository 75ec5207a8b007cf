/*
 * Maps canvas units to window pixels and back, and breaks text into measured lines. ForWindow
 * picks one scale and canvas size for a window, which the three conversions then use, so a mapping
 * holds until the window's size changes. LayoutText decodes UTF-8 and measures candidate lines
 * with MeasureText, keeping no state between calls.
 */
#include "desktop/UiLayout.h"

#include <algorithm>

#include "desktop/Font.h"
#include "platform/Canvas.h"

namespace fh {

CanvasMapping CanvasMapping::ForWindow(int width, int height, float pixelsPerPoint) {
  CanvasMapping m;
  m.window = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  // The smaller ratio decides: 2400 x 1080 gives min(1.875, 1.5) = 1.5 and a canvas of 1600 x 720.
  m.scale = std::min(m.window.x / kReferenceCanvas.x, m.window.y / kReferenceCanvas.y);
  // The side that fits keeps its reference length exactly; the other follows the window.
  m.canvas = m.window / m.scale;
  if (m.window.x * kReferenceCanvas.y >= m.window.y * kReferenceCanvas.x)
    m.canvas.y = kReferenceCanvas.y;
  else
    m.canvas.x = kReferenceCanvas.x;
  const float heightInPoints = m.window.y / std::max(pixelsPerPoint, 1e-3f);
  // 844 x 390 at one pixel per point gives a canvas about 1558 wide and 390 points of height, so
  // Handheld.
  if (m.canvas.x >= kHandheldLeastWidth && heightInPoints < kHandheldBelowPoints) m.layout = CanvasLayout::Handheld;
  return m;
}

Vec2 CanvasMapping::ToWindow(Vec2 p) const { return {p.x * scale, (canvas.y - p.y) * scale}; }

Vec2 CanvasMapping::ToCanvas(Vec2 w) const { return {w.x / scale, canvas.y - w.y / scale}; }

// The y flip makes the canvas rectangle's upper edge the window rectangle's min.
Rect CanvasMapping::ToWindowRect(const Rect& r) const { return {ToWindow({r.min.x, r.Max().y}), r.size * scale}; }

float MeasureText(const Font& font, std::u32string_view text, float fontSize) {
  const float k = fontSize / Font::kBakeSize;
  float width = 0.0f;
  const Glyph* prev = nullptr;
  for (char32_t c : text) {
    const Glyph* g = font.Find(c);
    // A character without a glyph adds no width, and kerning then joins its neighbours.
    if (!g) continue;
    if (prev) width += font.Kerning(*prev, *g) * k;
    width += g->advance * k;
    prev = g;
  }
  return width;
}

std::vector<TextLine> LayoutText(const Font& font, std::string_view text, float fontSize, float maxWidth) {
  std::vector<TextLine> lines;
  const std::u32string all = DecodeUtf8(text);
  std::size_t start = 0;
  // `<=` lets an empty text give one empty line, and "a\n" two.
  while (start <= all.size()) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    const std::u32string paragraph = all.substr(start, end - start);
    const float paragraphWidth = MeasureText(font, paragraph, fontSize);
    if (maxWidth <= 0.0f || paragraphWidth <= maxWidth) {
      lines.push_back({paragraph, paragraphWidth});
    } else {
      std::u32string line;
      float lineWidth = 0.0f;  // MeasureText of `line`
      std::size_t i = 0;
      while (i < paragraph.size()) {
        std::size_t wordEnd = paragraph.find(U' ', i);
        if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
        const std::u32string word = paragraph.substr(i, wordEnd - i);
        const std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // Measured whole, since kerning across the space counts too.
        const float candidateWidth = MeasureText(font, candidate, fontSize);
        // A line's first word is taken however wide it is, so no empty line comes before it.
        if (!line.empty() && candidateWidth > maxWidth) {
          lines.push_back({line, lineWidth});
          line = word;
          lineWidth = MeasureText(font, word, fontSize);
        } else {
          line = candidate;
          lineWidth = candidateWidth;
        }
        i = wordEnd + 1;
      }
      lines.push_back({line, lineWidth});
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace fh
