// A font's baked atlas written ahead and loaded again: the same glyphs, pixels and kerning as the
// bake; a file that is not such an atlas is refused with the reason and leaves nothing loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "desktop/Font.h"
#include "desktop/Icons.h"
#include "desktop/UiRenderer.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

// A font is baked from its file, written to a temporary folder and read into a second Font, which
// is compared with the first. The written bytes are then damaged in one way per case, and each
// damaged copy must fail to load. The other test loads the atlases UiRenderer writes, by their
// file names, and checks what each face holds.
TEST(FontAtlas, ALoadedAtlasDrawsAsTheBakeAndABrokenOneIsRefused) {
  const test::TempDir dir;
  Font baked;
  ASSERT_TRUE(baked.Load(kUiFontRegular));
  std::string reason;
  ASSERT_TRUE(baked.WriteAtlas(dir / "regular.atlas", reason)) << reason;

  Font loaded;
  ASSERT_TRUE(loaded.LoadAtlas(dir / "regular.atlas", kUiFontRegular, reason)) << reason;
  EXPECT_EQ(loaded.Pixels(), baked.Pixels());
  EXPECT_EQ(loaded.AtlasSize(), baked.AtlasSize());
  EXPECT_FLOAT_EQ(loaded.Ascent(), baked.Ascent());
  EXPECT_FLOAT_EQ(loaded.LineHeight(), baked.LineHeight());
  for (char32_t cp : {U'A', U'V', U'g', U'é', U'★', U'\uFFFD'}) {
    const Glyph* a = baked.Find(cp);
    const Glyph* b = loaded.Find(cp);
    ASSERT_TRUE(a && b);
    // Byte for byte, padding included, so a pointer or an unset gap in Glyph would make equal
    // glyphs differ here.
    EXPECT_EQ(std::memcmp(a, b, sizeof(Glyph)), 0) << static_cast<int>(cp);
  }
  EXPECT_EQ(loaded.Find(U'\u4E00'), loaded.Find(U'?')) << "a code point it lacks draws as '?'";
  const float kern = baked.Kerning(*baked.Find(U'A'), *baked.Find(U'V'));
  // Being below zero, it also keeps the next check from passing as 0 against 0.
  EXPECT_LT(kern, 0.0f) << "DejaVu kerns AV";
  EXPECT_FLOAT_EQ(loaded.Kerning(*loaded.Find(U'A'), *loaded.Find(U'V')), kern);

  const std::string bytes = test::ReadFile(dir / "regular.atlas");
  struct Case {
    const char* name;
    std::function<std::string()> bytes;
  };
  // The tag is the first 8 bytes, so swapping it leaves the length and the rest as written.
  const Case cases[] = {
      {"empty", [] { return std::string(); }},
      {"another tag", [&] { return "FHATLAS2" + bytes.substr(8); }},
      {"cut short", [&] { return bytes.substr(0, bytes.size() - 1); }},
      {"a byte too many", [&] { return bytes + '\0'; }},
      {"a glyph count past the file", [&] {
         std::string b = bytes;
         b[12] = '\x7f';
         return b;
       }},
  };
  for (const Case& c : cases) {
    test::WriteFile(dir / "broken.atlas", c.bytes());
    Font font;
    // Emptied for each case, or text left by the one before would satisfy the check on the reason.
    reason.clear();
    EXPECT_FALSE(font.LoadAtlas(dir / "broken.atlas", kUiFontRegular, reason)) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
    EXPECT_FALSE(font.Loaded()) << c.name;
  }
  // The atlas is the intact one here, so only the absent font file can make the load fail.
  Font noFont;
  EXPECT_FALSE(noFont.LoadAtlas(dir / "regular.atlas", dir / "missing.ttf", reason)) << "kerning needs the font file";
  EXPECT_FALSE(noFont.Loaded());
}

TEST(FontAtlas, TheUisAtlasesHoldBothFacesAndTheIcons) {
  const test::TempDir dir;
  std::string reason;
  ASSERT_TRUE(UiRenderer::WriteFontAtlases(dir.Path(), reason)) << reason;
  Font regular, bold;
  EXPECT_TRUE(regular.LoadAtlas(dir / "ui-regular.atlas", kUiFontRegular, reason)) << reason;
  EXPECT_TRUE(bold.LoadAtlas(dir / "ui-bold.atlas", kUiFontBold, reason)) << reason;
  EXPECT_NE(regular.Pixels(), bold.Pixels());
  // Find gives the '?' glyph for a code point it lacks, so a different pointer means the icon is
  // there.
  EXPECT_NE(regular.Find(kIcons[0].codepoint), regular.Find(U'?')) << "the icons are baked into the regular face";
}

}  // namespace
}  // namespace fh
