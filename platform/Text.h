#pragma once
// A text label on a UI element (a RectTransform on the same object gives its box).
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Component.h"

namespace fh {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  FH_COMPONENT(Text)
 public:
  Text() = default;
  explicit Text(std::string t, float size = 28.0f, Color c = {}, TextAlign a = TextAlign::Center)
      : text(std::move(t)), fontSize(size), color(c), align(a) {}

  const std::string& GetText() const { return text; }
  void SetText(std::string_view t) { text = t; }

  std::string text;
  float fontSize = 28.0f;  // canvas units
  Color color{};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool raycastTarget = false;  // takes pointer events (covers what lies below it); off for labels
};

}  // namespace fh
