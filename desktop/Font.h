#pragma once
// A font baked into a signed-distance atlas with stb_truetype, so one atlas draws crisp labels at
// every size the UI asks for. CPU side only: the UI renderer uploads Pixels() as a one-channel
// texture. Covers ASCII, Latin-1 and the few symbols the game's labels use (arrows, star, check,
// bullet, dashes, quotes).
//
// Baking takes a few tens of milliseconds a face, which a page under a phone's CPU feels as a long
// task at start; the page's build bakes the atlas ahead (WriteAtlas) and the page loads it
// (LoadAtlas), keeping only the font file for kerning.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fh {

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad offsets from the pen, in baked pixels, y down
  float advance = 0;                      // baked pixels
  int index = 0;                          // the font's glyph index (for kerning)
};

// The UI's two faces (Debian's fonts-dejavu-core).
inline constexpr const char* kUiFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kUiFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Font {
 public:
  // The baked size: glyph metrics are in pixels at this line height.
  static constexpr float kBakeSize = 44.0f;
  // How many atlas pixels of distance the field spans either side of an edge.
  static constexpr int kSpread = 6;

  // False (with a log line) when the file cannot be read or is no font.
  bool Load(const std::filesystem::path& file);
  // Bakes `codepoints` of a second font (icons) into the same atlas, after Load. False (with a
  // log line) when that font cannot be read; the letters stay as they are.
  bool AddGlyphs(const std::filesystem::path& file, const std::vector<char32_t>& codepoints);
  // The baked atlas, glyphs and metrics as one file, and back: LoadAtlas takes the font file
  // too (its kerning). False with the reason when the file cannot be written, or read as an
  // atlas of this build; the font is then unloaded.
  bool WriteAtlas(const std::filesystem::path& file, std::string& reason) const;
  bool LoadAtlas(const std::filesystem::path& atlasFile, const std::filesystem::path& fontFile, std::string& reason);
  bool Loaded() const { return !pixels_.empty(); }

  // The glyph of a code point, or of '?' when the font has none (nullptr before Load).
  const Glyph* Find(char32_t codepoint) const;
  float Kerning(const Glyph& left, const Glyph& right) const;  // baked pixels
  float Ascent() const { return ascent_; }                      // baked pixels above the baseline
  float LineHeight() const { return ascent_ + descent_ + lineGap_; }

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  int AtlasSize() const { return atlasSize_; }

 private:
  std::vector<unsigned char> data_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<unsigned char> info_;  // stbtt_fontinfo, kept opaque here
  bool ReadFontFile(const std::filesystem::path& file);  // data_ and info_; false: no font
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // where the next glyph goes in the atlas

  // Bakes one glyph of `info` (an stbtt_fontinfo) at `scale`; false when the atlas is full.
  bool Bake(const void* info, float scale, int index, char32_t codepoint, bool kerned);
  float scale_ = 1.0f;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // baked pixels; descent_ below the baseline, positive
  int atlasSize_ = 1024;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace fh
