#pragma once
// On the intro's animated object: its one handler, called when the intro ends (or is skipped),
// hands control back to the menu.
#include "platform/Behaviour.h"

namespace fh {

class AnimationEnd : public Behaviour {
  FH_BEHAVIOUR(AnimationEnd)
 public:
  static void Describe(ClassInfo<AnimationEnd>& c);
  // Calls MainStart of the scene's one MainMenuScript.
  void AnimEnd();
};

}  // namespace fh
