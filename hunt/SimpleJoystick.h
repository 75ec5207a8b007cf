#pragma once
// The game's on-screen touch stick: a behaviour on a UI object with a base image and a stick
// image. While a finger drags it, it publishes two axis values in [-1, 1] under configurable
// names through the VirtualAxisRegistry, and it keeps the class-wide movement flag IsDis: true
// from the first drag until the finger lifts (the daily quests earn distance points from it).
//
// Positions are anchored positions of the base and stick rectangles in their parent, in
// canvas units. The stick is at rest (axes 0, base and stick at their rest positions)
// from creation, after every lift and after its object is hidden or destroyed while held (which
// counts as a lift: IsDis goes false). A stick a dialog comes to cover while held (the complete,
// fail or pause dialog over a finger that stays down) lets go the same way, checked every frame
// while it is held, and that finger drags it no more until it presses again: no distance is
// earned behind a dialog.
#include <memory>
#include <string>

#include "hunt/ControlMovementDirection.h"
#include "hunt/VirtualAxis.h"
#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"
#include "platform/SoundSource.h"

namespace fh {

class SimpleJoystick : public Behaviour, public PointerHandler {
  FH_BEHAVIOUR(SimpleJoystick)
 public:
  static void Describe(ClassInfo<SimpleJoystick>& c);
  // The stick's handlers and fields, for this class and the ones derived from it.
  template <class T>
  static void DescribeStick(ClassInfo<T>& c);

  // The camera of the last pointer event that named one; kept when an event names none.
  const Component* CurrentEventCamera = nullptr;
  float MovementRange = 50.0f;  // UI units from the centre of the travel
  std::string HorizontalAxisName = "Horizontal";
  std::string VerticalAxisName = "Vertical";
  bool HideOnRelease = false;
  bool MoveBase = true;        // with SnapsToFinger: the base follows a finger dragged past the range
  bool SnapsToFinger = true;   // base and stick jump under the pressing finger
  ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
  Image* JoystickBase = nullptr;   // scene
  Image* Stick = nullptr;          // scene
  RectTransform* TouchZone = nullptr;  // scene; nothing reads it
  int currentLevel = 0;   // read at activation; no decision depends on it
  int currentMode = 0;    // read at activation; no decision depends on it
  GameObject* PlayerAnimator = nullptr;  // scene; re-pointed when the wolf's model changes
  GameObject* childAnimator = nullptr;   // scene; nothing reads it
  SoundSource* StepSound = nullptr;      // scene; nothing plays it

  // Class-wide flags, shared by every stick and kept across scenes; each stick's creation
  // rewrites all four.
  static inline bool walk = false;
  static inline bool run = false;
  static inline bool IsDis = false;      // a finger drags a stick
  static inline bool DoubleDis = false;  // the faster distance rate; nothing sets it true

  void Hide(bool isHidden);

  void PointerDown(const PointerEvent& e) override;
  // The drag step. SensitiveJoystick reshapes the values it publishes.
  void PointerDrag(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;

  // Whether a finger (or the keyboard, see AnimalController) is pressing the stick.
  bool IsPressed() const { return pressed_; }

 protected:
  void Created() override;
  void Activated() override;
  void Deactivated() override;
  void Tick() override;

  Vec2 _initialStickPosition{0.0f};
  Vec2 _intermediateStickPosition{0.0f};
  Vec2 _initialBasePosition{0.0f};
  RectTransform* _baseTransform = nullptr;
  RectTransform* _stickTransform = nullptr;
  float _oneOverMovementRange = 0.0f;
  VirtualAxis* HorizintalAxis = nullptr;
  VirtualAxis* VerticalAxis = nullptr;

 private:
  // The axes this stick owns. A copied stick starts without any and makes its own when it is
  // activated (so two sticks never share one registered axis).
  struct OwnedAxis {
    OwnedAxis() = default;
    OwnedAxis(const OwnedAxis&) {}
    OwnedAxis& operator=(const OwnedAxis&) = delete;
    std::unique_ptr<VirtualAxis> axis;
  };
  OwnedAxis ownedHorizontal_;
  OwnedAxis ownedVertical_;
  bool pressed_ = false;
};

template <class T>
void SimpleJoystick::DescribeStick(ClassInfo<T>& c) {
  FH_HANDLERS(c, SimpleJoystick, Hide);
  FH_FIELDS(c, SimpleJoystick, CurrentEventCamera, MovementRange, HorizontalAxisName, VerticalAxisName,
      HideOnRelease, MoveBase, SnapsToFinger, JoystickMoveAxis, JoystickBase, Stick, TouchZone, currentLevel,
      currentMode, _initialStickPosition, _intermediateStickPosition, _initialBasePosition, _baseTransform,
      _stickTransform, _oneOverMovementRange, HorizintalAxis, VerticalAxis, PlayerAnimator, childAnimator,
      StepSound);
}

}  // namespace fh
