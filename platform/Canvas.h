#pragma once
// The root of a UI tree. Its children are laid out on the canvas (Engine::CanvasSize, origin
// bottom left, y up): the 1280 x 720 reference, widened or made taller to the window's shape,
// that the front end scales to the window. Canvases draw in ascending sortOrder; within one,
// later siblings draw over earlier ones.
#include "platform/Component.h"
#include "platform/Math.h"

namespace fh {

inline constexpr Vec2 kReferenceCanvas{1280.0f, 720.0f};

class Canvas : public Component {
  FH_COMPONENT(Canvas)
 public:
  int sortOrder = 0;
};

}  // namespace fh
