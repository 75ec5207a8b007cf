// Icons baked beside the letters: every named icon has a glyph of its own after the icon font is
// added, the letters keep theirs, and a name that is no icon is drawn as a shape instead.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/Font.h"
#include "desktop/Icons.h"
#include "platform/Utf8.h"

namespace fh {
namespace {

TEST(Icons, EveryNamedIconGetsItsOwnGlyphBesideTheLetters) {
  Font font;
  ASSERT_TRUE(font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  const Glyph* fallback = font.Find(U'?');
  const float letterA = font.Find(U'A')->advance;
  ASSERT_EQ(font.Find(0xF023), fallback) << "no icons before the icon font is added";
  std::vector<char32_t> all;
  for (const Icon& icon : kIcons) all.push_back(icon.codepoint);
  ASSERT_TRUE(font.AddGlyphs(kIconFontFile, all));
  for (const Icon& icon : kIcons) {
    const Glyph* g = font.Find(icon.codepoint);
    EXPECT_NE(g, fallback) << icon.sprite;
    EXPECT_GT(g->x1 - g->x0, 4.0f) << icon.sprite << " has a drawn shape";
    EXPECT_EQ(g->index, 0) << icon.sprite << " never kerns against letters of another font";
  }
  EXPECT_EQ(font.Find(U'A')->advance, letterA);
  EXPECT_EQ(IconCodepoint("lock"), 0xF023u);
  EXPECT_EQ(IconCodepoint("round"), 0u) << "a shape's name is no icon";
  EXPECT_EQ(EncodeUtf8(0xF023), "\xEF\x80\xA3");
  EXPECT_EQ(EncodeUtf8(U'A'), "A");
  EXPECT_EQ(EncodeUtf8(0x1F43A), "\xF0\x9F\x90\xBA");
  EXPECT_FALSE(Font().AddGlyphs(kIconFontFile, {0xF023})) << "nothing to add to before Load";
}

}  // namespace
}  // namespace fh
