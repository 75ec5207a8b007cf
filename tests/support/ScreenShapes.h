#pragma once
// The screens the layout tests lay every scene out on: the canvas the front end makes of each
// window (desktop/UiLayout) and the layout it chooses there.
#include <string>

#include "platform/CanvasLayout.h"
#include "platform/Engine.h"
#include "platform/Math.h"

namespace fh::test {

struct ScreenShape {
  Vec2 canvas;
  CanvasLayout layout;
  const char* name;

  void ApplyTo(Engine& engine) const {
    engine.SetCanvasSize(canvas);
    engine.SetCanvasLayout(layout);
  }
  std::string At() const { return std::string(" on ") + name; }
};

inline constexpr ScreenShape kScreenShapes[] = {
    {{1280, 720}, CanvasLayout::Reference, "the 1280 x 720 reference"},
    {{1558.15f, 720}, CanvasLayout::Reference, "a wide window (2340 x 1080)"},
    {{1280, 960}, CanvasLayout::Reference, "a 4:3 window"},
    {{1280, 800}, CanvasLayout::Reference, "a 16:10 window"},
    {{1558.15f, 720}, CanvasLayout::Handheld, "a phone held sideways, 844 x 390 CSS px"},
    {{1480, 720}, CanvasLayout::Handheld, "a phone held sideways, 740 x 360 CSS px"},
};

}  // namespace fh::test
