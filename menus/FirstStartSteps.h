#pragma once
// A new player's first start, one thing at a time: when the intro ends (or is skipped) the
// profile panel opens alone; when it closes (OK or LATER) the tutorial follows. Opened from the
// main page's PROFILE button later, the profile closes onto the menu. (The chest waits for all of
// them: RealTimeScript.WaitWhileShown.)
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class FirstStartSteps : public Behaviour {
  FH_BEHAVIOUR(FirstStartSteps)
 public:
  static void Describe(ClassInfo<FirstStartSteps>& c);

  GameObject* Profile = nullptr;   // scene configuration
  GameObject* Tutorial = nullptr;  // scene configuration

  // The intro is over: the profile opens.
  void IntroEnded();
  // The profile's OK and LATER: the tutorial opens when the profile was the intro's next step.
  void ProfileClosed();

 private:
  bool afterIntro_ = false;
};

}  // namespace fh
