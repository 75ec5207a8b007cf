// Every text the boot splash, the menu and the hunt build, shown or hidden, laid out with the
// UI's font on the canvas of the reference window, a phone held sideways, 16:10 and 4:3: none is
// smaller than the smallest size a phone still reads, each fits its box, and no two on one page
// run into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/Font.h"
#include "desktop/UiLayout.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "progress/SceneIndices.h"
#include "kinds/StoreKeys.h"
#include "scenes/SceneKit.h"
#include "tests/support/FreshScene.h"
#include "tests/support/ScreenShapes.h"
#include "tests/support/UiPages.h"

namespace fh {
namespace {

constexpr float kSlack = 1.0f;  // canvas units a line may pass its box by (rounding of the metrics)

struct Laid {
  std::string path;
  Rect ink;  // where the words stand: the block of lines, aligned in the box as the renderer does
  // The hidden elements from the text up to its page: texts that differ in them are shown in
  // turn (a count and its alternative in one place), not together.
  std::vector<const GameObject*> hiddenOnPage;
};

std::vector<const GameObject*> HiddenBetween(const GameObject& text, const GameObject* page) {
  std::vector<const GameObject*> hidden;
  for (const GameObject* o = &text; o && o != page; o = o->Parent())
    if (!o->ActiveSelf()) hidden.push_back(o);
  return hidden;
}

// The block of lines `text` takes in its box, placed as UiBatch::Label places it.
Rect Ink(const Font& font, const Text& text, const Rect& box, int& lines, float& widest) {
  const std::vector<TextLine> laid = LayoutText(font, text.text, text.fontSize, box.size.x);
  widest = 0.0f;
  for (const TextLine& l : laid) widest = std::max(widest, l.width);
  lines = static_cast<int>(laid.size());
  const float height = font.LineHeight() * text.fontSize / Font::kBakeSize * static_cast<float>(lines);
  float x = box.min.x;
  if (text.align == TextAlign::Center) x += (box.size.x - widest) * 0.5f;
  if (text.align == TextAlign::Right) x += box.size.x - widest;
  return {{x, box.min.y + (box.size.y - height) * 0.5f}, {widest, height}};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST(ScreenText, EveryTextIsLargeEnoughFitsItsBoxAndRunsIntoNoOtherOfItsPage) {
  Font regular, bold;
  ASSERT_TRUE(regular.Load(kUiFontRegular));
  ASSERT_TRUE(bold.Load(kUiFontBold));
  for (int scene : {kBootSceneIndex, kMenuSceneIndex, kHuntSceneIndex}) {
    // Balances as long as a keen player's, so their labels are measured full.
    test::FreshScene built(scene, [](ProgressStore& store) {
      store.Set(keys::kCash, 1234567);
      store.Set(keys::kDiamond, 123456);
    });
    Engine& engine = built.engine;

    std::vector<const GameObject*> texts;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
      if (o.Parent() && o.GetComponent<RectTransform>() && (o.GetComponent<Text>() || o.GetComponent<InputField>()))
        texts.push_back(&o);
      for (const GameObject* child : o.Children()) walk(*child);
    };
    for (const GameObject* root : engine.Roots()) walk(*root);
    ASSERT_FALSE(texts.empty()) << "scene " << scene;

    for (const GameObject* o : texts) {
      const float size = o->GetComponent<Text>() ? o->GetComponent<Text>()->fontSize : o->GetComponent<InputField>()->fontSize;
      EXPECT_GE(size, kit::kSmallestText) << o->Path() << " is too small to read on a phone";
    }
    for (const test::ScreenShape& screen : test::kScreenShapes) {
      screen.ApplyTo(engine);
      const std::string at = screen.At();
      std::map<const GameObject*, std::vector<Laid>> pages;
      for (const GameObject* o : texts) {
        const Text* text = o->GetComponent<Text>();
        if (!text || text->text.empty()) continue;
        const Rect box = o->GetComponent<RectTransform>()->CanvasRect();
        int lines = 0;
        float widest = 0.0f;
        const Rect ink = Ink(text->bold ? bold : regular, *text, box, lines, widest);
        EXPECT_LE(widest, box.size.x + kSlack) << o->Path() << " \"" << text->text << "\" is wider than its box" << at;
        EXPECT_LE(ink.size.y, box.size.y + kSlack)
            << o->Path() << " \"" << text->text << "\" takes " << lines << " lines, more than its box holds" << at;
        const GameObject* page = test::PageOf(*o);
        pages[page].push_back({o->Path(), ink, HiddenBetween(*o, page)});
      }
      for (const auto& [page, laid] : pages) {
        for (std::size_t a = 0; a < laid.size(); ++a) {
          for (std::size_t b = a + 1; b < laid.size(); ++b) {
            if (laid[a].hiddenOnPage != laid[b].hiddenOnPage) continue;
            EXPECT_FALSE(Overlap(laid[a].ink, laid[b].ink)) << laid[a].path << " runs into " << laid[b].path << at;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace fh
