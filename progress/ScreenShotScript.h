#pragma once
// The developer capture: each press of the F key saves a numbered screenshot, "Image" + n +
// ".png", beside the save file, and the store remembers the last number ("ImageName") so later
// sessions go on counting.
#include "platform/Behaviour.h"

namespace fh {

class ScreenShotScript : public Behaviour {
  FH_BEHAVIOUR(ScreenShotScript)
 public:
  static void Describe(ClassInfo<ScreenShotScript>& c);

  int resolutionX = 1;  // scene; each side of the saved image is multiplied by it


 protected:
  void FirstRun() override;
  void Tick() override;

 private:
  int counter_ = 0;
};

}  // namespace fh
