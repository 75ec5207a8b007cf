#pragma once
// A game controller made by SDL itself (a virtual joystick of the controller type), whose sticks
// and buttons the test sets; SDL reports it as the front end sees any pad: plugged in, moved,
// pressed, pulled out.
//
//   test::VirtualPad pad;            // plugged in
//   pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);  pad.Press(SDL_CONTROLLER_BUTTON_A, true);
//   pad.Unplug();
#include <SDL2/SDL.h>

#include <cmath>

namespace fh::test {

class VirtualPad {
 public:
  VirtualPad() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Fernhollow test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    ready_ = joystick_ != nullptr;
  }
  ~VirtualPad() {
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Ready() const { return ready_; }
  // `share` of full tilt, -1..1, in SDL's directions (a stick's y grows downwards).
  void Tilt(SDL_GameControllerAxis axis, float share) {
    if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::lround(share * 32767.0f)));
  }
  void Press(SDL_GameControllerButton button, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }

 private:
  bool ready_ = false;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace fh::test
