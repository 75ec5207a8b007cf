/*
 * Bakes a font's characters into one square atlas of signed-distance images and answers glyph
 * lookups and kerning from the result. The atlas is filled either by Load, with AddGlyphs adding
 * icons after it, or by LoadAtlas from a file that WriteAtlas saved. Both bakers place glyphs
 * through Bake, which moves a shared pen along rows from the top down. Load and LoadAtlas also
 * keep the font file's bytes, because kerning is read from them while text is laid out. A
 * non-empty pixel buffer is what marks a font as loaded.
 */
#include "desktop/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <cstring>
#include <iterator>

#include "platform/RegularFile.h"

#include "platform/Log.h"

namespace fh {

namespace {

// Gives 95 ASCII, 96 Latin-1 and 21 other code points, 212 in all. The order matters: Load bakes
// in this order and stops when the atlas is full, so the last ones are lost first. 127 to 159 are
// control codes with nothing to draw.
std::vector<char32_t> Repertoire() {
  std::vector<char32_t> cps;
  for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                     0x2193, 0x25B6, 0x25C0, 0x2605, 0x2606, 0x2665, 0x2713, 0x2715, 0xFFFD})
    cps.push_back(c);
  return cps;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE2 >> 4 is 14, so three bytes. A stray
    // continuation byte (10xxxxxx) matches no case and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps only the lead byte's payload bits, then adds six per continuation byte. For E2 82 AC:
    // 0xE2 & 0x0F is 2, then 0x82, then 0x20AC, the euro sign.
    char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so good text behind it survives: E2 41
    // 42 gives U+FFFD, then A and B.
    i += ok ? static_cast<std::size_t>(len) : 1;
  }
  return out;
}

bool Font::ReadFontFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Raw bytes stand in for stbtt_fontinfo so that the header needs no stb include. The struct
  // points into data_, so data_ must stay unchanged for as long as info_ is used.
  info_.assign(sizeof(stbtt_fontinfo), 0);
  auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
  // A file that cannot be opened reads as zero bytes, so the empty test must come before stb looks
  // at the data. On failure both buffers are emptied, and Kerning then answers 0.
  if (data_.empty() || !stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    data_.clear();
    info_.clear();
    return false;
  }
  return true;
}

bool Font::Load(const std::filesystem::path& file) {
  if (!ReadFontFile(file)) {
    Log("ui: cannot read the font " + file.string() + "; labels are not drawn");
    return false;
  }
  auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
  scale_ = stbtt_ScaleForPixelHeight(info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale_;
  // stb gives the descent as a negative number below the baseline; the sign is turned so that
  // LineHeight can simply add the three metrics.
  descent_ = static_cast<float>(-descent) * scale_;
  lineGap_ = static_cast<float>(gap) * scale_;

  pixels_.assign(static_cast<std::size_t>(atlasSize_ * atlasSize_), 0);
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  for (char32_t cp : Repertoire()) {
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
    // Index 0 is the font's missing-glyph picture. Such characters are left out, so Find falls
    // back to '?'; only U+FFFD may keep that picture as its own.
    if (index == 0 && cp != 0xFFFD) continue;
    // A full atlas is no failure here: the glyphs baked so far stay usable and Load still returns
    // true.
    if (!Bake(info, scale_, index, cp, true)) break;
  }
  return true;
}

bool Font::AddGlyphs(const std::filesystem::path& file, const std::vector<char32_t>& codepoints) {
  if (pixels_.empty()) return false;
  std::ifstream in(file, std::ios::binary);
  // These bytes and the info below live only for this call. That is enough because icons are baked
  // with kerned false, so nothing reads this font again afterwards.
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log("ui: cannot read the icon font " + file.string() + "; icons are drawn as plain shapes");
    return false;
  }
  // Icons fill the letters' cap height, so one sits on a line of text like a capital.
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize * 0.82f);
  for (const char32_t cp : codepoints) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    // An icon the second font lacks is skipped, and any glyph Load baked for that code point
    // stays.
    if (index == 0) continue;
    if (!Bake(&info, scale, index, cp, false)) return false;
  }
  return true;
}

bool Font::Bake(const void* fontInfo, float scale, int index, char32_t cp, bool kerned) {
  const auto* info = static_cast<const stbtt_fontinfo*>(fontInfo);
  // Distance is stored as 128 on the edge, changing by 128 / 6, about 21.3, per pixel: 3 pixels
  // outside gives 64, and 6 pixels outside gives 0.
  const float pixelDistScale = 128.0f / static_cast<float>(kSpread);
  Glyph g;
  // Glyph 0 never kerns: icons come from another font, whose indices mean nothing here.
  g.index = kerned ? index : 0;
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info, index, &advance, &lsb);
  g.advance = static_cast<float>(advance) * scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(info, scale, index, kSpread, 128, pixelDistScale, &w, &h, &xoff, &yoff);
  // A glyph without an outline, such as the space, has no picture. It is still recorded below,
  // with an empty quad and its advance, so that the pen moves past it.
  if (sdf) {
    // Starts a new row when the glyph and its one-pixel gap do not fit. In a 1024 atlas, pen 1000
    // and width 30 make 1031, so the pen returns to 1 and drops by the row's tallest glyph plus 1.
    // The gap keeps neighbours from bleeding into each other when sampled.
    if (penX_ + w + 1 > atlasSize_) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + h + 1 > atlasSize_) {
      stbtt_FreeSDF(sdf, nullptr);
      Log("ui: the font atlas is full; some characters are not drawn");
      return false;
    }
    for (int y = 0; y < h; ++y) std::copy_n(sdf + y * w, w, pixels_.begin() + (penY_ + y) * atlasSize_ + penX_);
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.0f / static_cast<float>(atlasSize_);
    g.u0 = static_cast<float>(penX_) * inv;
    g.v0 = static_cast<float>(penY_) * inv;
    g.u1 = static_cast<float>(penX_ + w) * inv;
    g.v1 = static_cast<float>(penY_ + h) * inv;
    g.x0 = static_cast<float>(xoff);
    g.y0 = static_cast<float>(yoff);
    g.x1 = static_cast<float>(xoff + w);
    g.y1 = static_cast<float>(yoff + h);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
  }
  glyphs_[cp] = g;
  return true;
}

namespace {

// The atlas file: a tag, the metrics, the glyphs (code point and Glyph), then the atlas's rows
// from the top down to the last one a glyph reaches (the rest is empty).
constexpr char kAtlasTag[8] = {'F', 'H', 'A', 'T', 'L', 'A', 'S', '1'};
// Written and read as raw memory, so the field order and sizes are the file format. Changing them
// calls for a new tag.
struct AtlasHeader {
  char tag[8];
  std::int32_t atlasSize;
  std::int32_t glyphCount;
  std::int32_t rows;
  float scale, ascent, descent, lineGap;
};
struct AtlasGlyph {
  std::uint32_t codepoint;
  Glyph glyph;
};
// These limits bound how much LoadAtlas will read and allocate, whatever the header claims.
constexpr int kMaxAtlasSize = 4096;
constexpr int kMaxGlyphs = 4096;

// Copies the value's memory as it is, so T must be a plain struct without pointers or owned data.
template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool Font::WriteAtlas(const std::filesystem::path& file, std::string& reason) const {
  if (pixels_.empty()) {
    reason = "no font is loaded";
    return false;
  }
  AtlasHeader h{};
  std::memcpy(h.tag, kAtlasTag, sizeof h.tag);
  h.atlasSize = atlasSize_;
  h.glyphCount = static_cast<std::int32_t>(glyphs_.size());
  // Counts the rows through the gap under the last one: pen at 301 and row height 40 give 342.
  h.rows = std::min(atlasSize_, penY_ + rowHeight_ + 1);
  h.scale = scale_;
  h.ascent = ascent_;
  h.descent = descent_;
  h.lineGap = lineGap_;
  std::string out;
  Append(out, h);
  // In code point order, so the same glyphs give the same file.
  std::vector<AtlasGlyph> glyphs;
  for (const auto& [cp, g] : glyphs_) glyphs.push_back({static_cast<std::uint32_t>(cp), g});
  std::sort(glyphs.begin(), glyphs.end(),
            [](const AtlasGlyph& a, const AtlasGlyph& b) { return a.codepoint < b.codepoint; });
  for (const AtlasGlyph& g : glyphs) Append(out, g);
  const std::size_t pixelBytes = static_cast<std::size_t>(h.rows) * static_cast<std::size_t>(atlasSize_);
  out.append(reinterpret_cast<const char*>(pixels_.data()), pixelBytes);
  return WriteRegularFile(file, out, reason);
}

bool Font::LoadAtlas(const std::filesystem::path& atlasFile, const std::filesystem::path& fontFile,
                     std::string& reason) {
  // Cleared first, so that each failure below leaves Loaded() false.
  pixels_.clear();
  glyphs_.clear();
  constexpr std::size_t kMaxBytes =
      sizeof(AtlasHeader) + kMaxGlyphs * sizeof(AtlasGlyph) + std::size_t{kMaxAtlasSize} * kMaxAtlasSize;
  const std::optional<std::string> bytes = ReadRegularFile(atlasFile, kMaxBytes, reason);
  if (!bytes) return false;
  AtlasHeader h{};
  if (bytes->size() < sizeof h) {
    reason = "it is too short";
    return false;
  }
  std::memcpy(&h, bytes->data(), sizeof h);
  const bool sane = std::memcmp(h.tag, kAtlasTag, sizeof h.tag) == 0 && h.atlasSize > 0 &&
                    h.atlasSize <= kMaxAtlasSize && h.glyphCount >= 0 && h.glyphCount <= kMaxGlyphs && h.rows >= 0 &&
                    h.rows <= h.atlasSize;
  const std::size_t glyphBytes = static_cast<std::size_t>(sane ? h.glyphCount : 0) * sizeof(AtlasGlyph);
  const std::size_t pixelBytes = sane ? static_cast<std::size_t>(h.rows) * static_cast<std::size_t>(h.atlasSize) : 0;
  // The size must match exactly, which keeps the copies below within the buffer. With a 1024
  // atlas, 342 rows and 200 glyphs of 44 bytes: 36 + 8800 + 350208 bytes.
  if (!sane || bytes->size() != sizeof h + glyphBytes + pixelBytes) {
    reason = "it is not a font atlas of this build";
    return false;
  }
  if (!ReadFontFile(fontFile)) {
    reason = "the font " + fontFile.string() + " cannot be read";
    return false;
  }
  const char* at = bytes->data() + sizeof h;
  for (std::int32_t i = 0; i < h.glyphCount; ++i, at += sizeof(AtlasGlyph)) {
    AtlasGlyph g;
    // Copied out rather than cast, since the bytes in the string need not be aligned for the
    // struct.
    std::memcpy(&g, at, sizeof g);
    glyphs_[static_cast<char32_t>(g.codepoint)] = g.glyph;
  }
  atlasSize_ = h.atlasSize;
  scale_ = h.scale;
  ascent_ = h.ascent;
  descent_ = h.descent;
  lineGap_ = h.lineGap;
  pixels_.assign(static_cast<std::size_t>(atlasSize_) * static_cast<std::size_t>(atlasSize_), 0);
  // The loop above has left the pointer at the first pixel. Rows below the saved ones keep the
  // zeros just assigned.
  std::memcpy(pixels_.data(), at, pixelBytes);
  penX_ = 1;
  // The pen opens a fresh row under the saved ones, so AddGlyphs can go on baking without
  // overwriting them.
  penY_ = h.rows;
  rowHeight_ = 0;
  return true;
}

const Glyph* Font::Find(char32_t cp) const {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return &it->second;
  return nullptr;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
  if (info_.empty()) return 0.0f;
  const auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
  // The stored indices belong to the font in info_; stb answers in font units, which scale_ turns
  // into baked pixels.
  return static_cast<float>(stbtt_GetGlyphKernAdvance(info, left.index, right.index)) * scale_;
}

}  // namespace fh
