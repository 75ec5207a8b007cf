#pragma once
// On a panel: `cover` (a dimmed full-screen image drawn under it) is shown the moment the panel
// is and hidden when it goes, unless another panel sharing that cover is still shown. So a cover
// lies behind whichever of several panels is open while the logic that opens and closes them
// knows nothing of it, and no press can reach what lies under an open panel.
#include "platform/Behaviour.h"

namespace fh {

class GameObject;

class CoverWhileShown : public Behaviour {
  FH_BEHAVIOUR(CoverWhileShown)
 public:
  static void Describe(ClassInfo<CoverWhileShown>& c);
  void Activated() override;
  void Deactivated() override;

  GameObject* cover = nullptr;
};

}  // namespace fh
