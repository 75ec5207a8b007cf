#pragma once
// A marker the minimap draws at its object's position: an icon of a colour and a size (world
// units across). The front end draws it while the component is enabled, its own active flag is
// set and its object is active in the scene; the game clears the active flag to take a marker
// off the map (a dead animal) without touching the object.
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace fh {

class MinimapMarker : public Component {
  FH_COMPONENT(MinimapMarker)
 public:
  MinimapMarker() = default;
  MinimapMarker(std::string iconName, Color c, float sz = 3.0f) : icon(std::move(iconName)), color(c), size(sz) {}

  bool IsActive() const { return active_; }
  void SetActive(bool on) { active_ = on; }
  // Whether the minimap shows it now (enabled, active, object shown).
  bool IsShown() const;

  std::string icon = "dot";  // "dot", "arrow", "star", ... (the front end's icons)
  Color color{};
  float size = 3.0f;

 private:
  bool active_ = true;
};

}  // namespace fh

#include "platform/GameObject.h"

inline bool fh::MinimapMarker::IsShown() const {
  return active_ && Enabled() && IsAttached() && Object().ActiveInHierarchy();
}
