/*
 * Keeps two maps from a name to a list of pointers, one for axes and one for buttons, and resolves
 * a name to a single number on each read. Publishers register an object once and then change its
 * value in place, so a read sees the current value without a further call. The pointers are bare,
 * so an object must be unregistered before it is destroyed.
 */
#include "hunt/VirtualAxisRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace fh {
namespace {
bool AboutZero(float v) { return std::fabs(v) < 8.0f * kEpsilon; }
// Gives AxesNamed something lasting to return by reference when the name is unknown.
const std::vector<VirtualAxis*> kNoAxes;
}  // namespace

VirtualAxisRegistry& VirtualAxisRegistry::Instance() {
  static VirtualAxisRegistry registry;
  return registry;
}

void VirtualAxisRegistry::RegisterVirtualAxis(VirtualAxis& axis) {
  auto it = axes_.find(axis.Name);
  if (it == axes_.end()) it = axes_.emplace(axis.Name, std::vector<VirtualAxis*>{}).first;
  it->second.push_back(&axis);
}

void VirtualAxisRegistry::UnregisterVirtualAxis(VirtualAxis& axis) {
  auto it = axes_.find(axis.Name);
  if (it == axes_.end()) {
    Log("Trying to unregister an axis " + axis.Name + " that was never registered");
    return;
  }
  auto& list = it->second;
  auto pos = std::find(list.begin(), list.end(), &axis);
  if (pos == list.end()) {
    Log("Requested axis " + axis.Name + " exists, but there's no such virtual axis that you're trying to unregister");
    return;
  }
  // Only the pointer goes; the key stays with its list, so GetAxis still treats the name as an
  // axis and does not fall through to the buttons.
  list.erase(pos);
}

void VirtualAxisRegistry::RegisterVirtualButton(VirtualButton& button) {
  buttons_[button.Name].push_back(&button);
}

void VirtualAxisRegistry::UnregisterVirtualButton(VirtualButton& button) {
  auto it = buttons_.find(button.Name);
  if (it == buttons_.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), &button), list.end());
}

const std::vector<VirtualAxis*>& VirtualAxisRegistry::AxesNamed(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? kNoAxes : it->second;
}

float VirtualAxisRegistry::GetAxis(std::string_view name, const Input* device) const {
  const float deviceValue = device ? device->Axis(name) : 0.0f;
  auto it = axes_.find(name);
  if (it != axes_.end()) {
    if (!AboutZero(deviceValue)) return deviceValue;
    // Values are not summed: with 0, 0.4 and -0.9 registered in that order, the result is 0.4.
    for (const VirtualAxis* a : it->second)
      if (!AboutZero(a->Value)) return a->Value;
    return 0.0f;
  }
  if (auto b = buttons_.find(name); b != buttons_.end())
    for (const VirtualButton* button : b->second)
      if (button->Pressed) return 1.0f;
  return deviceValue;
}

}  // namespace fh
