#pragma once
// Pointer events as the UI event system hands them to the element a finger pressed.
//
// Positions are in canvas units (Engine::CanvasSize, origin bottom left, y up); the front end
// converts window pixels before it queues them (see UiEventSystem.h).
#include "platform/Math.h"

namespace fh {

class Component;

struct PointerEvent {
  int fingerId = 0;          // 0.. for touches, kMouseFinger for the mouse
  Vec2 position{0.0f};       // where the finger is now
  Vec2 delta{0.0f};          // movement since the previous event of this finger
  Vec2 pressPosition{0.0f};  // where it went down
  // The camera that renders the pressed element's canvas; nullptr for a screen-space overlay
  // (every canvas of this game is one).
  const Component* camera = nullptr;
};

inline constexpr int kMouseFinger = -1;
// The finger a key's or a pad button's tap uses (a shortcut, the key focus): far above any
// real touch's number.
inline constexpr int kKeyFinger = 1000;

// What a component implements to receive the pointer events of the element it sits on (or of a
// child element that passes them up: a press on a child without a handler of its own goes to
// the nearest ancestor that has one). Drag and up go to the component that took the press.
//   PointerDown  a finger pressed the element
//   PointerDrag  that finger moved (only when it moved; a finger at rest sends nothing)
//   PointerUp    that finger lifted, wherever it is now
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void PointerDown(const PointerEvent& e) { (void)e; }
  virtual void PointerDrag(const PointerEvent& e) { (void)e; }
  virtual void PointerUp(const PointerEvent& e) { (void)e; }
};

}  // namespace fh
