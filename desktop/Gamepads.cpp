/*
 * Keeps the open SDL controller handles and turns their stick axes into one vector. Open adds a
 * handle unless its device is already held, Close drops one by instance id, and Stick polls the
 * held pads at each call, so no tilt is stored in between.
 */
#include "desktop/Gamepads.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace fh {

Gamepads::~Gamepads() {
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
}

// SDL's axis reaches -32768, which divides to just below -1; the clamp brings it back.
float Gamepads::Tilt(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

void Gamepads::Open(int deviceIndex) {
  // A device index can shift as pads come and go, so the lasting instance id is compared.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : open_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;  // already open
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log(std::string("controls: a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(pad);
  Log(std::string("controls: game controller \"") + (name ? name : "?") + "\" plugged in");
  open_.push_back(pad);
}

bool Gamepads::Close(SDL_JoystickID instance) {
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
    SDL_GameControllerClose(*it);
    open_.erase(it);
    Log("controls: game controller pulled out");
    return true;
  }
  return false;
}

Vec2 Gamepads::Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
  Vec2 sum{0.0f};
  for (SDL_GameController* pad : open_) {
    // SDL's y grows downwards; the game's up is +.
    const Vec2 tilt{Tilt(SDL_GameControllerGetAxis(pad, x)), -Tilt(SDL_GameControllerGetAxis(pad, y))};
    // The length is tested, not each axis: a tilt of (0.1, 0.1) is 0.14 long and counts.
    if (glm::length(tilt) >= kDeadZone) sum += tilt;
  }
  return {std::clamp(sum.x, -1.0f, 1.0f), std::clamp(sum.y, -1.0f, 1.0f)};
}

}  // namespace fh
