#pragma once
// A horizontal slider: a value from 0 (left) to 1 (right) that a finger or the mouse sets by
// pressing the element and dragging along it (the point's place across the element's canvas
// rectangle), shown as the fill fraction of `fill`. Keys and pads reach it through controls
// beside it that call Step (the key focus moves between buttons). A reader notices the player's
// changes by Moves().
#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace fh {

class Image;

class Slider : public Component, public PointerHandler {
  FH_COMPONENT(Slider)
 public:
  Image* fill = nullptr;  // scene; shows the value (its fill fraction)

  float Value() const { return value_; }
  // Clamped into 0..1 and shown; not counted as the player's move.
  void SetValue(float value);
  // The player's step (a key's, a pad's or a button's): by `delta`, clamped, and counted.
  void Step(float delta);
  int Moves() const { return moves_; }

  void PointerDown(const PointerEvent& e) override { MoveTo(e.position); }
  void PointerDrag(const PointerEvent& e) override { MoveTo(e.position); }

 private:
  void MoveTo(Vec2 canvasPoint);
  float value_ = 1.0f;
  int moves_ = 0;
};

}  // namespace fh
