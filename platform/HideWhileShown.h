#pragma once
// On an object: `hidden` goes the moment the object is shown and comes back when it goes. So a
// step that lights something up can lift the dim lying over it while the logic that shows the
// step knows nothing of the dim.
#include "platform/Behaviour.h"

namespace fh {

class GameObject;

class HideWhileShown : public Behaviour {
  FH_BEHAVIOUR(HideWhileShown)
 public:
  static void Describe(ClassInfo<HideWhileShown>& c);
  void Activated() override;
  void Deactivated() override;

  GameObject* hidden = nullptr;
};

}  // namespace fh
