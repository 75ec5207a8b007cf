#pragma once
// Turns SDL's mouse, touch and keyboard events into what a player's hands produce in the game:
// pointer events (UiEventSystem, one finger per touch plus the mouse), keys and the mouse axes
// (Input), and taps on the controls that keys stand for. It never calls a behaviour itself.
//
//   mouse / touch        PointerDown / Move / Up at the canvas point (several fingers at once)
//   a drag that starts on the right half, on no control: the axis "Camera X" (its movement this
//                        frame in canvas units / 10, like "Mouse X"), which the orbit camera
//                        can name as its horizontal axis
//   W A S D, arrows      keys held (the stick follows them); Space bites (a key the wolf reads)
//   a key a control names as its shortcut (Button::shortcut: E picks up, Escape pauses or
//                        resumes): also taps that control
//   F                    the key the developer capture reads (a screenshot)
//   typed text           goes to the focused text field; Backspace removes a character
// While the video overlay shows, it takes every press.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "desktop/UiLayout.h"

namespace fh {

class Button;
class Engine;
class RewardedVideoScreen;

// The key name Input uses for an SDL key ("" for keys the game does not read).
std::string KeyName(SDL_Keycode key);

class InputMapper {
 public:
  InputMapper(Engine& engine, RewardedVideoScreen* ads) : engine_(engine), ads_(ads) {}

  // `mapping` places the canvas in the drawable; `pixelsPerPoint` converts SDL's window points
  // (mouse positions) to drawable pixels.
  void Handle(const SDL_Event& event, const CanvasMapping& mapping, Vec2 pixelsPerPoint);
  // The window lost focus: every finger lifts, every key is released, and the control that
  // asks for it (Button::tapOnFocusLoss: a running hunt's pause button) is tapped.
  void FocusLost();
  // Publishes the frame's camera drag ("Camera X"); call once before each engine step.
  void BeginFrame();
  // Taps `control` (nullptr: none) at its centre; false when there was none.
  bool TapControl(const Button* control);

 private:
  void Down(int finger, Vec2 canvas);
  void Move(int finger, Vec2 canvas);
  void Up(int finger, Vec2 canvas);
  int FingerFor(SDL_FingerID id, bool create);

  Engine& engine_;
  RewardedVideoScreen* ads_;
  std::unordered_map<SDL_FingerID, int> fingers_;
  std::unordered_map<int, Vec2> down_;  // fingers the game has seen go down, at their last point
  int cameraFinger_ = -2;               // the finger dragging the camera (-2: none)
  float cameraDrag_ = 0.0f;             // its x movement since the last frame, canvas units
  bool mouseDown_ = false;
  bool typing_ = false;
};

}  // namespace fh
