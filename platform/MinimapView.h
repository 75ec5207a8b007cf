#pragma once
// The minimap's frame: a UI element with this component shows the map inside its rectangle while
// it is shown and the component enabled. The front end draws the map centred on the orbit
// camera's target (the wolf) and turned with the camera, each shown MinimapMarker an icon on it.
#include "platform/Component.h"

namespace fh {

class MinimapView : public Component {
  FH_COMPONENT(MinimapView)
 public:
  float range = 60.0f;  // world units from the map's centre to its rim
};

}  // namespace fh
