#pragma once
// The shared registry of named virtual axes (and buttons): one instance for the process,
// created on first use. It maps a name to the axes registered under it, in registration order;
// it does not own them (a stick registers its axes on activation and removes them on
// deactivation). An emptied name stays registered.
//
// Reading never allocates: names are looked up by string_view.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hunt/VirtualAxis.h"

namespace fh {

class Input;

class VirtualAxisRegistry {
 public:
  static VirtualAxisRegistry& Instance();

  void RegisterVirtualAxis(VirtualAxis& axis);
  // Logs "Requested axis <name> exists, but there's no such virtual axis that you're trying to
  // unregister" or "Trying to unregister an axis <name> that was never registered" and changes
  // nothing when the axis is not registered.
  void UnregisterVirtualAxis(VirtualAxis& axis);
  void RegisterVirtualButton(VirtualButton& button);
  void UnregisterVirtualButton(VirtualButton& button);

  // A registered name: the device's axis of that name when it is not about 0, else the first
  // registered axis (in registration order) that is not about 0, else 0.
  // An unregistered name: 1 while a registered virtual button of that name is pressed, else the
  // device's axis of that name. `device` may be nullptr (no device: its axes read 0).
  // "About 0": magnitude below 8 x the single-precision epsilon.
  float GetAxis(std::string_view name, const Input* device = nullptr) const;

  bool IsRegistered(std::string_view name) const { return axes_.find(name) != axes_.end(); }
  // The axes registered under `name` (empty when none).
  const std::vector<VirtualAxis*>& AxesNamed(std::string_view name) const;

 private:
  std::map<std::string, std::vector<VirtualAxis*>, std::less<>> axes_;
  std::map<std::string, std::vector<VirtualButton*>, std::less<>> buttons_;
};

}  // namespace fh
