#pragma once
// The game controllers plugged in (SDL_GameController), opened as SDL reports them, at start and
// whenever one is plugged in, and closed when pulled out. Their sticks read -1..1 with y up;
// a tilt inside the dead zone reads 0 and any other reads as it is (half tilt is 0.5), so the
// stick's value is the tilt itself. With several pads their sticks add up, clamped.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/Math.h"

namespace fh {

class Gamepads {
 public:
  static constexpr float kDeadZone = 0.12f;  // of full tilt, radial

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // SDL_CONTROLLERDEVICEADDED's device index: opens it (logged).
  void Open(int deviceIndex);
  // SDL_CONTROLLERDEVICEREMOVED's instance id: true when it was one of ours (now closed).
  bool Close(SDL_JoystickID instance);
  bool Any() const { return !open_.empty(); }

  Vec2 LeftStick() const { return Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); }
  Vec2 RightStick() const { return Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY); }
  // An axis event's value as a share of full tilt, -1..1.
  static float Tilt(Sint16 raw);

 private:
  Vec2 Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
  std::vector<SDL_GameController*> open_;
};

}  // namespace fh
