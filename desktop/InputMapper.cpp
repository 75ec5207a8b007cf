/*
 * Turns SDL events into what the engine reads: canvas pointer events, named game keys and axes.
 * Handle passes presses on as they arrive, while camera drag and zoom steps add up until
 * BeginFrame writes them out as axes and clears them. A key or pad press is offered to the binding
 * capture, then to the screen's focus, then to its bound action. Holds are kept apart for keys and
 * pad, and an action's game key stays down while either holds it. FocusLost and PadRemoved let go
 * of holds whose release may never arrive.
 */
#include "desktop/InputMapper.h"

#include "desktop/AdOverlay.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FocusOrder.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"
#include "platform/RewardedVideoScreen.h"
#include "platform/UiEventSystem.h"

#include <algorithm>
#include <utility>

namespace fh {

namespace {
// How far the walking keys push the stick without run: a walk, as half a finger's reach is.
constexpr float kWalkPush = 0.5f;
// Degrees per second of the orbit camera at full input are its own; a pad's full tilt gives
// this much input (a drag gives its movement / 10 a frame).
constexpr float kPadTurn = 1.5f;
// A trigger counts as pressed past this share of its travel, and released below the second.
constexpr float kTriggerDown = 0.5f;
// The gap between the two keeps a trigger resting near one value from flickering: 0.51 presses,
// 0.4 stays pressed, 0.29 releases.
constexpr float kTriggerUp = 0.3f;
// Canvas units two pinching fingers close by for one step of the zoom (a notch of the wheel).
constexpr float kPinchPerStep = 120.0f;
}  // namespace

InputMapper::InputMapper(Engine& engine, RewardedVideoScreen* ads, std::filesystem::path controlsFile)
    : engine_(engine), ads_(ads), controls_(std::move(controlsFile)) {
  // The service is a pointer to this object's own member, so the destructor has to withdraw it.
  engine_.Services().Set<ControlSettings>(&controls_);
}

InputMapper::~InputMapper() {
  // Cleared only while it is still ours, so settings registered by another object stay in place.
  if (engine_.Services().Get<ControlSettings>() == &controls_) engine_.Services().Set<ControlSettings>(nullptr);
}

// Reading the request also clears it, so one key press is answered once.
bool InputMapper::TakeFullScreenRequest() { return std::exchange(fullScreenRequest_, false); }

// Maps SDL's touch id to a small finger number. Without `create`, an unknown touch gives -2, which
// also stands for "no finger" in cameraFinger_.
int InputMapper::FingerFor(SDL_FingerID id, bool create) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!create) return -2;
  // Touches get the smallest free number from 0 (the mouse is kMouseFinger).
  auto taken = [&](int k) {
    for (const auto& [sdl, f] : fingers_)
      if (f == k) return true;
    return false;
  };
  // With 0 and 2 in use, the next touch gets 1.
  int n = 0;
  while (taken(n)) ++n;
  fingers_[id] = n;
  return n;
}

void InputMapper::Down(int finger, Vec2 p) {
  // A press the ad overlay takes is not entered in down_, so Move and Up ignore that finger from
  // then on.
  if (ads_ && AdOverlay::Press(*ads_, p, engine_.CanvasSize())) return;
  UiEventSystem& ui = engine_.System<UiEventSystem>();
  ui.HideFocus();
  controls_.NoteInput(finger == kMouseFinger ? PlayerControls::InputFrom::Keys : PlayerControls::InputFrom::Touch);
  // The camera takes one finger at a time, pressed on the right half and off the UI: on a canvas
  // 1280 wide, x must be above 640.
  if (cameraFinger_ == -2 && p.x > engine_.CanvasSize().x * 0.5f && !ui.Raycast(p)) cameraFinger_ = finger;
  // The mouse is left out, so a pinch always needs two touches.
  if (finger != kMouseFinger && !ui.Raycast(p)) freeFingers_.insert(finger);
  ui.PointerDown(finger, p);
  down_[finger] = p;
}

void InputMapper::Move(int finger, Vec2 p) {
  auto it = down_.find(finger);
  if (it == down_.end()) return;
  const bool pinching = freeFingers_.size() == 2 && freeFingers_.count(finger) > 0;
  if (pinching) {
    // Two free fingers closing zoom out, parting zoom in; the pinch turns nothing.
    const int other = *freeFingers_.begin() == finger ? *std::next(freeFingers_.begin()) : *freeFingers_.begin();
    // A free finger always has an entry in down_, since Down adds both and Up removes both, so
    // at() finds it.
    const Vec2 there = down_.at(other);
    // Fingers closing from 300 to 180 units apart give (300 - 180) / 120 = +1 step, which zooms
    // out.
    zoomSteps_ += (glm::length(it->second - there) - glm::length(p - there)) / kPinchPerStep;
  } else if (finger == cameraFinger_) {
    cameraDrag_ += p - it->second;
  }
  it->second = p;
  engine_.System<UiEventSystem>().PointerMove(finger, p);
}

void InputMapper::Up(int finger, Vec2 p) {
  // A release without a recorded press is dropped, so the UI sees no PointerUp that lacks its
  // PointerDown.
  if (down_.erase(finger) == 0) return;
  if (finger == cameraFinger_) cameraFinger_ = -2;
  freeFingers_.erase(finger);
  engine_.System<UiEventSystem>().PointerUp(finger, p);
}

void InputMapper::Handle(const SDL_Event& e, const CanvasMapping& mapping, Vec2 ppp) {
  Input& input = engine_.System<Input>();
  UiEventSystem& ui = engine_.System<UiEventSystem>();
  // Mouse positions come in window units and need the pixel ratio; touch positions come as shares
  // of the window, 0..1, and need its size.
  auto fromWindow = [&](float x, float y) { return mapping.ToCanvas({x * ppp.x, y * ppp.y}); };
  auto fromTouch = [&](float x, float y) { return mapping.ToCanvas({x * mapping.window.x, y * mapping.window.y}); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; taking them would count each touch
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      Down(kMouseFinger, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      Up(kMouseFinger, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // A movement has no origin, so it is only scaled to canvas units, with y turned to point up.
      input.MoveMouse(Vec2(static_cast<float>(e.motion.xrel) * ppp.x, -static_cast<float>(e.motion.yrel) * ppp.y) /
                      mapping.scale);
      if (mouseDown_) Move(kMouseFinger, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -static_cast<float>(e.wheel.y)
                                                                       : static_cast<float>(e.wheel.y);
      zoomSteps_ -= notches;  // the wheel pushed away brings the camera in
      break;
    }
    case SDL_FINGERDOWN: Down(FingerFor(e.tfinger.fingerId, true), fromTouch(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERMOTION: {
      const int f = FingerFor(e.tfinger.fingerId, false);
      if (f != -2) Move(f, fromTouch(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      const int f = FingerFor(e.tfinger.fingerId, false);
      if (f == -2) break;
      // The finger is lifted before its id is forgotten, as forgetting it frees the number for the
      // next touch.
      Up(f, fromTouch(e.tfinger.x, e.tfinger.y));
      fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_TEXTINPUT:
      ui.TypeText(e.text.text);
      break;
    case SDL_KEYDOWN: KeyDown(e.key); break;
    case SDL_KEYUP: KeyUp(e.key); break;
    // SDL puts a device index in `which` for an added pad but an instance id for a removed one.
    case SDL_CONTROLLERDEVICEADDED: pads_.Open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: PadDown(e.cbutton.button); break;
    case SDL_CONTROLLERBUTTONUP: PadUp(e.cbutton.button); break;
    case SDL_CONTROLLERAXISMOTION: {
      const int trigger = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT    ? 0
                          : e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1
                                                                             : -1;
      if (trigger < 0) break;
      const float travel = Gamepads::Tilt(e.caxis.value);
      const PadButton button = trigger == 0 ? kPadLeftTrigger : kPadRightTrigger;
      // Triggers arrive as axes; the stored state turns the stream of values into one press and
      // one release, handled like any pad button.
      if (!triggerDown_[trigger] && travel > kTriggerDown) {
        triggerDown_[trigger] = true;
        PadDown(button);
      } else if (triggerDown_[trigger] && travel < kTriggerUp) {
        triggerDown_[trigger] = false;
        PadUp(button);
      }
      break;
    }
    default: break;
  }
  // The platform's text input (and its on-screen keyboard) runs while a field has the focus.
  const bool wantText = ui.FocusedField() != nullptr;
  // Compared with the last state so that text input is started and stopped once per change, not at
  // every event.
  if (wantText != typing_) {
    typing_ = wantText;
    if (wantText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

bool InputMapper::ScreenHasFocus() const {
  return !engine_.System<UiEventSystem>().FocusableControls().empty();
}

void InputMapper::StepFocus(FocusStep step) { engine_.System<UiEventSystem>().MoveFocus(step); }

void InputMapper::PressFocus() {
  UiEventSystem& ui = engine_.System<UiEventSystem>();
  // Before the focus is seen, the first press only shows it.
  if (!ui.PressFocused()) ui.MoveFocus(FocusStep::Next);
}

// Escape is released in the same call, so it cannot stay held; the control that has it as a
// shortcut, if there is one, is tapped as well.
void InputMapper::Back() {
  Input& input = engine_.System<Input>();
  input.PressKey("Escape");
  input.ReleaseKey("Escape");
  TapControl(engine_.System<UiEventSystem>().ShortcutControl("Escape"));
}

void InputMapper::KeyDown(const SDL_KeyboardEvent& key) {
  UiEventSystem& ui = engine_.System<UiEventSystem>();
  const SDL_Keycode k = key.keysym.sym;
  // Capture comes before everything else, so even Escape or an arrow can be offered as a new
  // binding. Repeats are kept out of it.
  if (!key.repeat && controls_.CaptureKey(k)) {
    controls_.NoteInput(PlayerControls::InputFrom::Keys);
    return;
  }
  if (ui.FocusedField()) {
    if (k == SDLK_BACKSPACE) {
      ui.Backspace();
      return;
    }
    // While a name is typed, letters belong to the field, not to the wolf; the keys that move
    // the focus leave the field.
    if (k != SDLK_TAB && k != SDLK_RETURN && k != SDLK_KP_ENTER && k != SDLK_UP && k != SDLK_DOWN && k != SDLK_ESCAPE)
      return;
    // Typing ends, but the key goes on below and still moves the focus, presses or goes back.
    ui.EndTyping();
  }
  // The numbers index arrowHeld_ and kArrowSteps alike, and BeginFrame reads them in the same
  // order: up, down, left, right.
  const int arrow = k == SDLK_UP ? 0 : k == SDLK_DOWN ? 1 : k == SDLK_LEFT ? 2 : k == SDLK_RIGHT ? 3 : -1;
  if (arrow >= 0) arrowHeld_[static_cast<std::size_t>(arrow)] = true;
  // Only the arrows and Tab may repeat, so that holding one keeps stepping through the controls.
  if (key.repeat && arrow < 0 && k != SDLK_TAB) return;
  controls_.NoteInput(PlayerControls::InputFrom::Keys);
  const bool focusable = ScreenHasFocus();
  if (k == SDLK_ESCAPE) {
    Back();
    return;
  }
  if (focusable) {
    static constexpr FocusStep kArrowSteps[] = {FocusStep::Up, FocusStep::Down, FocusStep::Left, FocusStep::Right};
    if (arrow >= 0) {
      StepFocus(kArrowSteps[arrow]);
      return;
    }
    if (k == SDLK_TAB) {
      StepFocus((key.keysym.mod & KMOD_SHIFT) ? FocusStep::Previous : FocusStep::Next);
      return;
    }
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
      PressFocus();
      return;
    }
  }
  // An arrow or Tab repeating on a screen without focusable controls gets this far and must not
  // start its action again.
  if (key.repeat) return;
  if (auto action = controls_.Bindings().ActionOfKey(k)) ActionDown(*action, false);
}

void InputMapper::KeyUp(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  const int arrow = k == SDLK_UP ? 0 : k == SDLK_DOWN ? 1 : k == SDLK_LEFT ? 2 : k == SDLK_RIGHT ? 3 : -1;
  if (arrow >= 0) arrowHeld_[static_cast<std::size_t>(arrow)] = false;
  // Releases are not filtered by typing or focus, so a key held before a field opened is still let
  // go.
  if (auto action = controls_.Bindings().ActionOfKey(k)) ActionUp(*action, false);
}

void InputMapper::PadDown(PadButton button) {
  controls_.NoteInput(PlayerControls::InputFrom::Pad);
  if (controls_.CapturePad(button)) return;
  const bool focusable = ScreenHasFocus();
  if (focusable) {
    switch (button) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP: StepFocus(FocusStep::Up); return;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: StepFocus(FocusStep::Down); return;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: StepFocus(FocusStep::Left); return;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: StepFocus(FocusStep::Right); return;
      case SDL_CONTROLLER_BUTTON_A: PressFocus(); return;
      default: break;
    }
  }
  const auto action = controls_.Bindings().ActionOfPad(button);
  // B goes back wherever there is something to focus, even if bound; elsewhere its binding wins,
  // and unbound it goes back too.
  if (button == SDL_CONTROLLER_BUTTON_B && (focusable || !action)) {
    Back();
    return;
  }
  if (action) ActionDown(*action, true);
}

void InputMapper::PadUp(PadButton button) {
  if (auto action = controls_.Bindings().ActionOfPad(button)) ActionUp(*action, true);
}

void InputMapper::PadRemoved(SDL_JoystickID instance) {
  if (!pads_.Close(instance)) return;
  for (int i = 0; i < kControlActionCount; ++i)
    if (padHeld_[static_cast<std::size_t>(i)]) ActionUp(static_cast<ControlAction>(i), true);
  // No axis event will bring the lost pad's triggers back below the release point.
  triggerDown_ = {};
  // A pad pulled out in play is a player who stepped away: as when the window loses focus.
  TapControl(engine_.System<UiEventSystem>().FocusLossControl());
}

bool InputMapper::Held(ControlAction a) const {
  const auto i = static_cast<std::size_t>(a);
  return keyHeld_[i] || padHeld_[i];
}

// The game key is pressed only when the action goes from free to held: with the key already down,
// pressing the pad's button for it just records a second hold.
void InputMapper::ActionDown(ControlAction a, bool fromPad) {
  const bool wasHeld = Held(a);
  (fromPad ? padHeld_ : keyHeld_)[static_cast<std::size_t>(a)] = true;
  if (wasHeld) return;
  if (a == ControlAction::FullScreen) {
    fullScreenRequest_ = true;
    return;
  }
  const std::string_view gameKey = InfoOf(a).gameKey;
  if (gameKey.empty()) return;
  engine_.System<Input>().PressKey(gameKey);
  TapControl(engine_.System<UiEventSystem>().ShortcutControl(gameKey));
}

void InputMapper::ActionUp(ControlAction a, bool fromPad) {
  if (!Held(a)) return;
  (fromPad ? padHeld_ : keyHeld_)[static_cast<std::size_t>(a)] = false;
  // The other device still holds the action, so its game key stays down until that one lets go
  // too.
  if (Held(a)) return;
  if (const std::string_view gameKey = InfoOf(a).gameKey; !gameKey.empty()) engine_.System<Input>().ReleaseKey(gameKey);
}

void InputMapper::FocusLost() {
  // Loops over a copy because Up erases from down_.
  for (const auto& [finger, point] : std::unordered_map<int, Vec2>(down_)) Up(finger, point);
  fingers_.clear();
  mouseDown_ = false;
  for (int i = 0; i < kControlActionCount; ++i) {
    ActionUp(static_cast<ControlAction>(i), false);
    ActionUp(static_cast<ControlAction>(i), true);
  }
  arrowHeld_ = {};
  engine_.System<Input>().ReleaseAllKeys();
  TapControl(engine_.System<UiEventSystem>().FocusLossControl());
}

// Drag and zoom are spent here, so a second call in one frame would read them as zero; keys and
// sticks are read as they stand.
void InputMapper::BeginFrame() {
  Input& input = engine_.System<Input>();
  auto held = [&](ControlAction a) { return Held(a) ? 1.0f : 0.0f; };
  Vec2 keys{held(ControlAction::WalkRight) - held(ControlAction::WalkLeft) + (arrowHeld_[3] ? 1.0f : 0.0f) -
                (arrowHeld_[2] ? 1.0f : 0.0f),
            held(ControlAction::WalkForward) - held(ControlAction::WalkBack) + (arrowHeld_[0] ? 1.0f : 0.0f) -
                (arrowHeld_[1] ? 1.0f : 0.0f)};
  // A letter key and an arrow for the same direction add up to 2, which counts as 1.
  keys = glm::clamp(keys, Vec2{-1.0f}, Vec2{1.0f});
  // Dividing by the length makes diagonals no faster: forward and right walk at (0.35, 0.35),
  // which is 0.5 long, and run at 1.
  if (const float len = glm::length(keys); len > 0.0f) keys *= (Held(ControlAction::Run) ? 1.0f : kWalkPush) / len;
  const Vec2 move = glm::clamp(pads_.LeftStick() + keys, Vec2{-1.0f}, Vec2{1.0f});
  input.SetAxis("Horizontal", move.x);
  input.SetAxis("Vertical", move.y);

  const float turn = controls_.Bindings().TurnSpeed();
  const Vec2 look = pads_.RightStick();
  const float turnKeys = held(ControlAction::CameraRight) - held(ControlAction::CameraLeft);
  const float vertical = controls_.Bindings().InvertVertical() ? -1.0f : 1.0f;
  // A drag of 30 units gives 3 and a full tilt or a held turn key 1.5, before the turn speed is
  // applied.
  input.SetAxis("Camera X", (cameraDrag_.x / 10.0f + (look.x + turnKeys) * kPadTurn) * turn);
  input.SetAxis("Camera Y", (cameraDrag_.y / 10.0f + look.y * kPadTurn) * turn * vertical);
  cameraDrag_ = Vec2{0.0f};
  input.SetAxis("Camera Zoom", zoomSteps_);
  zoomSteps_ = 0.0f;
}

// Taps the middle of the control through the UI system, as a pointer would, so the control's
// object must have a RectTransform. Null, meaning no such control on the screen, does nothing.
bool InputMapper::TapControl(const Button* control) {
  if (!control) return false;
  engine_.System<UiEventSystem>().Tap(control->Object().GetComponent<RectTransform>()->CanvasRect().Center(), kKeyFinger);
  return true;
}

}  // namespace fh
