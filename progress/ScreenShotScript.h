#pragma once
// The developer capture: each press of the F key saves a numbered screenshot, "Image" + n +
// ".png", beside the save file, and the store remembers the number of the last one saved
// ("ImageName") so later sessions go on counting.
//
// The picture is written once its frame has been drawn, so the counter moves when the front end
// reports the file saved whole, a frame or two after the press. A screenshot that could not be
// written (a full disk) leaves the counter where it was, is logged and shown on the save
// notice's banner; the next press tries the same number again.
#include <vector>

#include "platform/Behaviour.h"

namespace fh {

class ScreenShotScript : public Behaviour {
  FH_BEHAVIOUR(ScreenShotScript)
 public:
  static void Describe(ClassInfo<ScreenShotScript>& c);

  int resolutionX = 1;  // scene; each side of the saved image is multiplied by it

  // How long the banner tells of a screenshot that was not saved, in real seconds.
  static constexpr float kFailureNoticeSeconds = 4.0f;

 protected:
  void FirstRun() override;
  void Tick() override;

 private:
  // Collects what became of the screenshots asked for on earlier frames.
  void FollowRequests();

  int counter_ = 0;             // the number of the last screenshot saved
  std::vector<int> waiting_;    // numbers asked for whose files are not yet reported, oldest first
};

}  // namespace fh
