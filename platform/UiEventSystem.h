#pragma once
// The UI's pointer path: the front end (or a script) queues finger presses, moves and lifts
// between frames; the frame's input step hands them, in the order queued, to the UI elements
// under the fingers.
//
//   auto& ui = engine.System<fh::UiEventSystem>();
//   ui.PointerDown(0, {640, 360});  ui.PointerMove(0, {700, 360});  ui.PointerUp(0, {700, 360});
//   engine.Step(dt);   // the press, the drag and the lift are dispatched in this frame
//
// Points are in canvas units (Engine::CanvasSize, origin bottom left, y up).
//
// Who takes a press: the topmost element under the point that takes pointer events. Canvases
// are searched from the highest sortOrder down (equal orders: the later root first); within a
// canvas, a child is above its parent and a later sibling above an earlier one. An element
// takes pointer events when its object is active in the scene, has a RectTransform containing
// the point, and carries an enabled Image with raycastTarget, a Text with raycastTarget, a
// Button, an InputField, an EventTrigger or a PointerHandler component. What it takes blocks
// everything under it.
//
// Where a press goes: from the hit element up through its ancestors, the first PointerHandler /
// EventTrigger receives PointerDown, and later that finger's drags and its lift (the capture
// holds even when the finger leaves the element). The first Button up the same path is marked
// pressed; lifting the finger over the same button clicks it (Button::Click). The first
// InputField up the path is focused (any other field loses focus); a press on anything else
// drops the focus.
//
// Key focus: a key or a pad's d-pad moves a focus between the controls it may rest on (Buttons
// with `keyFocus` that are interactable, shown, have a RectTransform and are reachable, and
// shown, reachable text fields), by their layout (FocusOrder.h); Enter or A taps the focused
// one (a text field so tapped takes the typed text). The focus is shown from the first key step
// until a finger or the mouse presses (HideFocus); while shown, a focused control that is gone
// (hidden, covered by a dialog, another screen) hands the focus to the first control of what
// is on screen now, in reading order.
//
// A finger pressed again without a lift is lifted first; a move or lift of a finger that is not
// down is ignored. Handlers may hide or destroy elements: the system never keeps a pointer to a
// destroyed object past the frame's input step, and a scene load drops every finger.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FocusOrder.h"
#include "platform/FrameSystem.h"
#include "platform/Math.h"
#include "platform/PointerEvents.h"

namespace fh {

class Button;
class Component;
class GameObject;
class InputField;

// The topmost element under a point that takes pointer events (nullptr: none).
struct HitResult {
  GameObject* object = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

class UiEventSystem : public FrameSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  explicit UiEventSystem(Engine& engine) : engine_(&engine) {}

  // ---- Fed by the front end / scripts (queued; dispatched in the next input step) -----
  void PointerDown(int fingerId, Vec2 canvasPoint);
  void PointerMove(int fingerId, Vec2 canvasPoint);
  void PointerUp(int fingerId, Vec2 canvasPoint);
  // A tap: down then up at the same point, in the same frame.
  void Tap(Vec2 canvasPoint, int fingerId = 0);

  // ---- Queries ------------------------------------------------------------------------
  HitResult Raycast(Vec2 canvasPoint) const;
  // What a press on the centre of `object`'s rectangle would hit: the object itself, one of its
  // descendants, something covering it (another element), or nothing.
  HitResult CoveringCentre(const GameObject& object) const;
  // Whether `object` or one of its descendants is what a press on its centre hits.
  bool IsReachable(const GameObject& object) const;
  // The focused text field, if any (typed text goes there: InputField::Type).
  InputField* FocusedField() const;
  // Delivers typed text (UTF-8) / a backspace to the focused field; false when none is focused.
  bool TypeText(std::string_view utf8);
  bool Backspace();
  // The focused text field loses the focus: the keys that move the key focus leave it, and so
  // does Enter on a phone's keyboard.
  void EndTyping() { SetFocus(nullptr); }
  bool IsFingerDown(int fingerId) const;
  // Whether any finger (or the mouse button) is pressed now.
  bool AnyFingerDown() const { return !fingers_.empty(); }
  // The control a key stands for: the first Button, in scene order (roots in order, each
  // object before its children), whose `shortcut` is `key` and that is interactable, shown,
  // has a RectTransform and is reachable. nullptr when there is none.
  Button* ShortcutControl(std::string_view key) const;
  // The same for the window losing focus: the first such Button with `tapOnFocusLoss`.
  Button* FocusLossControl() const;

  // ---- Key focus ----------------------------------------------------------------------
  // Shows the focus and moves it one step (the first step, or from a control that is gone,
  // lands on the first control in reading order). False when the screen has no control.
  bool MoveFocus(FocusStep step);
  // Queues a tap on the focused control; false when the focus is hidden or rests on nothing.
  bool PressFocused();
  void HideFocus() { focusShown_ = false; }
  bool FocusShown() const { return focusShown_; }
  // The control the focus is drawn on: nullptr while hidden or on nothing usable.
  GameObject* FocusedControl() const;
  // The controls the focus may rest on now, in reading order.
  std::vector<GameObject*> FocusableControls() const;

  void Step(Engine& engine) override;
  void SceneUnloaded(Engine& engine) override;

 private:
  enum class Kind { Down, Move, Up };
  struct Queued {
    Kind kind;
    int finger;
    Vec2 point;
  };
  struct Finger {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    std::uint64_t handlerObject = 0;  // object ids, so a destroyed target is noticed
    std::uint64_t buttonObject = 0;
    Button* button = nullptr;
  };

  void Dispatch(const Queued& q);
  void Down(int finger, Vec2 point);
  void Move(int finger, Vec2 point);
  void Up(int finger, Vec2 point);
  Finger* FindFinger(int id);
  GameObject* AliveObject(std::uint64_t id) const;
  void SetFocus(InputField* field);
  PointerEvent MakeEvent(const Finger& f, Vec2 delta) const;
  Button* FirstReachableButton(const std::function<bool(const Button&)>& wanted) const;
  bool TakesKeyFocus(const GameObject& o) const;

  Engine* engine_;
  std::vector<Queued> queue_;
  std::vector<Finger> fingers_;
  InputField* focused_ = nullptr;
  std::uint64_t focusedObject_ = 0;
  bool focusShown_ = false;
  std::uint64_t keyFocusObject_ = 0;  // the control the key focus rests on (an object id)
};

}  // namespace fh
