#pragma once
// Turns SDL's mouse, touch, keyboard and game controller events into what a player's hands
// produce in the game: pointer events (UiEventSystem, one finger per touch plus the mouse), keys
// and axes (Input), taps on the controls that keys stand for, and steps of the key focus. It
// never calls a behaviour itself. The keys and pad buttons are the player's (ControlBindings.h,
// kept in the controls file); the defaults are listed there.
//
//   mouse / touch        PointerDown / Move / Up at the canvas point (several fingers at once);
//                        a press hides the key focus
//   a drag that starts on the right half, on no control: the axis "Camera X" (its movement this
//                        frame in canvas units / 10, like "Mouse X"), which the orbit camera
//                        names as its horizontal axis; "Camera Y" likewise for its pitch
//   mouse wheel, a pinch of two fingers that went down on no control
//                        the axis "Camera Zoom" this frame (+ out: a notch of the wheel back is
//                        1, two fingers closing by 120 canvas units are 1)
//   walking keys, arrows the axes "Horizontal" / "Vertical" (the stick follows them): half the
//                        stick's range, the whole range while run is held
//   pad's left stick     the same axes, at its tilt (half tilt 0.5: a walk; full tilt a run,
//                        the values a finger gives the touch stick)
//   pad's right stick, camera keys / triggers   "Camera X" (and the stick's y "Camera Y"),
//                        scaled by the turn speed, y inverted when asked
//   an action with a game key (bite "Space", pick up "E", skill "Q", pause "Escape", screenshot
//                        "F"): that key, and a tap on the control whose shortcut it is
//   arrows, Tab, Enter; the pad's d-pad and A   while the screen has controls for the key focus:
//                        move the focus (Shift+Tab back), press the focused control; the first
//                        step only shows the focus. Otherwise the pad's buttons do their actions.
//   Escape, the pad's B  back: a tap on the control whose shortcut is "Escape" (B does its own
//                        action instead where it has one and the screen has nothing to focus)
//   typed text           goes to the focused text field; Backspace removes a character; Tab,
//                        Enter, Up, Down and Escape leave the field
// While the controls page waits for a row's new key or button, the next one pressed goes there
// and does nothing else. A pad pulled out while it played taps the control that the window's focus loss taps (the
// hunt's pause). While the video overlay shows, it takes every press.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "desktop/ControlBindings.h"
#include "desktop/PlayerControls.h"
#include "desktop/Gamepads.h"
#include "desktop/UiLayout.h"

namespace fh {

class Button;
class Engine;
class RewardedVideoScreen;
enum class FocusStep;

class InputMapper {
 public:
  // `controlsFile`: where the bindings are kept ("": the defaults, never written). While it
  // lives, the engine's services hold its PlayerControls (ControlSettings).
  InputMapper(Engine& engine, RewardedVideoScreen* ads, std::filesystem::path controlsFile = {});
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  // `mapping` places the canvas in the drawable; `pixelsPerPoint` converts SDL's window points
  // (mouse positions) to drawable pixels.
  void Handle(const SDL_Event& event, const CanvasMapping& mapping, Vec2 pixelsPerPoint);
  // The window lost focus: every finger lifts, every key is released, and the control that
  // asks for it (Button::tapOnFocusLoss: a running hunt's pause button) is tapped.
  void FocusLost();
  // Publishes the frame's axes (walking, camera); call once before each engine step.
  void BeginFrame();
  // Taps `control` (nullptr: none) at its centre; false when there was none.
  bool TapControl(const Button* control);
  // True once after the full-screen action was pressed.
  bool TakeFullScreenRequest();
  // The player's bindings, the controls page's rebinding and the hints' names.
  PlayerControls& Controls() { return controls_; }

 private:
  void Down(int finger, Vec2 canvas);
  void Move(int finger, Vec2 canvas);
  void Up(int finger, Vec2 canvas);
  int FingerFor(SDL_FingerID id, bool create);
  void KeyDown(const SDL_KeyboardEvent& key);
  void KeyUp(const SDL_KeyboardEvent& key);
  void PadDown(PadButton button);
  void PadUp(PadButton button);
  void PadRemoved(SDL_JoystickID instance);
  void ActionDown(ControlAction action, bool fromPad);
  void ActionUp(ControlAction action, bool fromPad);
  bool Held(ControlAction action) const;
  bool ScreenHasFocus() const;
  void StepFocus(FocusStep step);
  void PressFocus();
  void Back();

  Engine& engine_;
  RewardedVideoScreen* ads_;
  PlayerControls controls_;
  Gamepads pads_;
  std::array<bool, kControlActionCount> keyHeld_{};
  std::array<bool, kControlActionCount> padHeld_{};
  std::array<bool, 4> arrowHeld_{};  // up, down, left, right
  std::array<bool, 2> triggerDown_{};
  std::unordered_map<SDL_FingerID, int> fingers_;
  std::unordered_map<int, Vec2> down_;  // fingers the game has seen go down, at their last point
  int cameraFinger_ = -2;               // the finger dragging the camera (-2: none)
  Vec2 cameraDrag_{0.0f};               // its movement since the last frame, canvas units
  std::unordered_set<int> freeFingers_; // touches that went down on no control (a pinch is two)
  float zoomSteps_ = 0.0f;              // the wheel's and the pinch's zoom since the last frame
  bool mouseDown_ = false;
  bool typing_ = false;
  bool fullScreenRequest_ = false;
};

}  // namespace fh
