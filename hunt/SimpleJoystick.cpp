/*
 * Turns a finger's screen position into two axis values. PointerDown sets the centre of travel,
 * PointerDrag publishes the stick's offset from that centre as a share of MovementRange, and
 * PointerUp puts everything back to rest. The centre is _intermediateStickPosition, which moves
 * when the stick snaps to a finger or the base is dragged along. pressed_ links the steps: drags
 * count only while it is set, and Tick and Deactivated call PointerUp themselves when the stick is
 * covered or goes away.
 */
#include "hunt/SimpleJoystick.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "hunt/VirtualAxisRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/ScreenToWorld.h"
#include "platform/SoundSource.h"
#include "platform/UiEventSystem.h"
#include "kinds/StoreKeys.h"

namespace fh {

void SimpleJoystick::Describe(ClassInfo<SimpleJoystick>& c) { DescribeStick(c); }

void SimpleJoystick::Created() {
  _stickTransform = Stick ? Stick->Object().GetComponent<RectTransform>() : nullptr;
  _baseTransform = JoystickBase ? JoystickBase->Object().GetComponent<RectTransform>() : nullptr;
  assert(_stickTransform && _baseTransform && "SimpleJoystick needs its Stick and JoystickBase images on UI rectangles (scene)");
  if (_stickTransform && _baseTransform) {
    // The scene's layout is taken as the rest pose before any press can move it; PointerUp
    // restores exactly these positions.
    _initialStickPosition = _stickTransform->anchoredPosition;
    _intermediateStickPosition = _initialStickPosition;
    _initialBasePosition = _baseTransform->anchoredPosition;
  }
  // Worked out once, so MovementRange must be non-zero and settled by now. At 50, an offset of 25
  // units publishes 0.5.
  _oneOverMovementRange = 1.0f / MovementRange;
  if (HideOnRelease) Hide(true);
  walk = true;
  run = false;
  IsDis = false;
  DoubleDis = false;
}

void SimpleJoystick::Activated() {
  // Made on the first activation and kept for later ones, so the axis names are read only then.
  if (!ownedHorizontal_.axis) ownedHorizontal_.axis = std::make_unique<VirtualAxis>(HorizontalAxisName);
  if (!ownedVertical_.axis) ownedVertical_.axis = std::make_unique<VirtualAxis>(VerticalAxisName);
  HorizintalAxis = ownedHorizontal_.axis.get();
  VerticalAxis = ownedVertical_.axis.get();
  VirtualAxisRegistry::Instance().RegisterVirtualAxis(*HorizintalAxis);
  VirtualAxisRegistry::Instance().RegisterVirtualAxis(*VerticalAxis);
  currentMode = Store().Get(keys::kSelectedMode);
  currentLevel = Store().Get(keys::CurrentLevelOfMode(currentMode));
}

void SimpleJoystick::Deactivated() {
  // A stick that goes away while held (the hunt left with a finger or a key on it) lets go, so
  // no distance is earned where there is no stick.
  if (pressed_) PointerUp(PointerEvent{});
  // Comes after the lift above, so the axes go to 0 while still registered. The axis objects stay
  // owned by the stick, and the next activation registers the same ones again.
  if (HorizintalAxis) VirtualAxisRegistry::Instance().UnregisterVirtualAxis(*HorizintalAxis);
  if (VerticalAxis) VirtualAxisRegistry::Instance().UnregisterVirtualAxis(*VerticalAxis);
}

void SimpleJoystick::Tick() {
  // pressed_ is tested first, so an idle stick never queries the UI system.
  if (pressed_ && !GetEngine().System<UiEventSystem>().IsReachable(Object())) PointerUp(PointerEvent{});
}

void SimpleJoystick::Hide(bool isHidden) {
  if (JoystickBase) JoystickBase->Object().SetActive(!isHidden);
  if (Stick) Stick->Object().SetActive(!isHidden);
}

void SimpleJoystick::PointerDown(const PointerEvent& e) {
  if (!_stickTransform || !_baseTransform || !HorizintalAxis) return;  // misconfigured (asserted at creation)
  pressed_ = true;
  if (HideOnRelease) Hide(false);
  // Without snapping, the press itself acts as the first drag and can publish a deflection at
  // once. A snapping press only places the stick, and the axes wait for a drag.
  if (!SnapsToFinger) {
    PointerDrag(e);
    return;
  }
  if (e.camera) CurrentEventCamera = e.camera;
  Vec3 stickWorld{0.0f}, baseWorld{0.0f};
  ScreenPointToWorldPointInRectangle(*_stickTransform, e.position, CurrentEventCamera, stickWorld);
  ScreenPointToWorldPointInRectangle(*_baseTransform, e.position, CurrentEventCamera, baseWorld);
  SetWorldPosition(*_baseTransform, baseWorld);
  SetWorldPosition(*_stickTransform, stickWorld);
  // Read back after the move, in the parent's units: the pressed point becomes the zero that drags
  // are measured from.
  _intermediateStickPosition = _stickTransform->anchoredPosition;
}

void SimpleJoystick::PointerDrag(const PointerEvent& e) {
  if (!_stickTransform || !_baseTransform || !HorizintalAxis) return;  // misconfigured (asserted at creation)
  if (!pressed_) return;  // a finger the stick let go of (a dialog covered it)
  if (e.camera) CurrentEventCamera = e.camera;
  Vec3 world{0.0f};
  if (ScreenPointToWorldPointInRectangle(*_stickTransform, e.position, CurrentEventCamera, world))
    SetWorldPosition(*_stickTransform, world);

  Vec2 p = _stickTransform->anchoredPosition;
  // A locked direction is put back on the centre, so its offset, and with it its axis value, stays
  // 0.
  if (!AllowsHorizontal(JoystickMoveAxis)) p.x = _intermediateStickPosition.x;
  if (!AllowsVertical(JoystickMoveAxis)) p.y = _intermediateStickPosition.y;
  _stickTransform->anchoredPosition = p;

  const Vec2 diff = p - _intermediateStickPosition;
  const float m = glm::length(diff);
  // With a range of 50 and the finger 80 to the right, the excess is 30. A following base moves 30
  // along with the centre; otherwise the stick is pulled back to 50 from the centre. Either way
  // the axis reads 1.
  if (m > MovementRange) {
    const Vec2 n = diff / m;
    if (MoveBase && SnapsToFinger) {
      // The base is dragged along; the stick stays under the finger.
      const Vec2 shift = (m - MovementRange) * n;
      _baseTransform->anchoredPosition += shift;
      _intermediateStickPosition += shift;
    } else {
      _stickTransform->anchoredPosition = _intermediateStickPosition + n * MovementRange;
    }
  }

  // Measured again because either branch above may have changed it. An offset of (30, 40) at range
  // 50 publishes 0.6 and 0.8; the clamp absorbs rounding at the rim.
  const Vec2 f = _stickTransform->anchoredPosition - _intermediateStickPosition;
  HorizintalAxis->Update(std::clamp(f.x * _oneOverMovementRange, -1.0f, 1.0f));
  VerticalAxis->Update(std::clamp(f.y * _oneOverMovementRange, -1.0f, 1.0f));
  IsDis = true;
}

// The event is ignored, which lets Tick and Deactivated pass an empty one to force a lift.
void SimpleJoystick::PointerUp(const PointerEvent&) {
  if (!_stickTransform || !_baseTransform || !HorizintalAxis) return;  // misconfigured (asserted at creation)
  pressed_ = false;
  _baseTransform->anchoredPosition = _initialBasePosition;
  _stickTransform->anchoredPosition = _initialStickPosition;
  _intermediateStickPosition = _initialStickPosition;
  HorizintalAxis->Update(0.0f);
  VerticalAxis->Update(0.0f);
  if (HideOnRelease) Hide(true);
  IsDis = false;
}

}  // namespace fh
