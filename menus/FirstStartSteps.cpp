/*
 * Links intro, profile and tutorial through one flag, which IntroEnded raises and ProfileClosed
 * uses up.
 */
#include "menus/FirstStartSteps.h"

#include "platform/SceneRefs.h"

namespace fh {

void FirstStartSteps::Describe(ClassInfo<FirstStartSteps>& c) {
  FH_HANDLERS(c, FirstStartSteps, IntroEnded, ProfileClosed);
  FH_FIELDS(c, FirstStartSteps, Profile, Tutorial);
}

void FirstStartSteps::IntroEnded() {
  afterIntro_ = true;
  refs::SetActive(Profile, true);
}

void FirstStartSteps::ProfileClosed() {
  refs::SetActive(Profile, false);
  if (!afterIntro_) return;
  // Cleared so that closing the profile again later does not reopen the tutorial.
  afterIntro_ = false;
  refs::SetActive(Tutorial, true);
}

}  // namespace fh
