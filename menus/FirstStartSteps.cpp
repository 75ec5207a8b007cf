#include "menus/FirstStartSteps.h"

#include "menus/SceneRefs.h"

namespace fh {

void FirstStartSteps::Describe(ClassInfo<FirstStartSteps>& c) {
  c.Handler("IntroEnded", &FirstStartSteps::IntroEnded)
      .Handler("ProfileClosed", &FirstStartSteps::ProfileClosed)
      .Field("Profile", &FirstStartSteps::Profile)
      .Field("Tutorial", &FirstStartSteps::Tutorial);
}

void FirstStartSteps::IntroEnded() {
  afterIntro_ = true;
  refs::SetActive(Profile, true);
}

void FirstStartSteps::ProfileClosed() {
  refs::SetActive(Profile, false);
  if (!afterIntro_) return;
  afterIntro_ = false;
  refs::SetActive(Tutorial, true);
}

}  // namespace fh
