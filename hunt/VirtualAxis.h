#pragma once
// A named axis value that a touch stick publishes through the VirtualAxisRegistry. The stick
// writes Value in place; readers go through VirtualAxisRegistry::GetAxis.
#include <string>

namespace fh {

class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name) : Name(std::move(name)) {}
  void Update(float value) { Value = value; }

  std::string Name;
  float Value = 0.0f;
};

// A named button of the registry (pressed or not). The game's sticks publish none; the
// registry keeps them because an unregistered axis name falls back to a button of that name.
class VirtualButton {
 public:
  explicit VirtualButton(std::string name) : Name(std::move(name)) {}
  std::string Name;
  bool Pressed = false;
};

}  // namespace fh
