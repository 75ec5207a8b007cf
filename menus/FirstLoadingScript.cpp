/*
 * Picks one of two timed sequences by the name of the active scene, and each ends by loading
 * another scene. Analytics is set up beside them.
 */
#include "menus/FirstLoadingScript.h"

#include "platform/SceneRefs.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"

namespace fh {

void FirstLoadingScript::Describe(ClassInfo<FirstLoadingScript>& c) { FH_FIELDS(c, FirstLoadingScript, FirstLoad); }

void FirstLoadingScript::FirstRun() {
  if (GetEngine().ActiveSceneName() == kFirstLoadScene) {
    StartSequence(FirstLoadingActive());
  } else {
    StartSequence(SecondSplashScene());
  }
  // Reached without waiting for the sequence started above, whose waits run over later frames.
  if (auto* analytics = GetEngine().Services().Get<AnalyticsService>()) analytics->Initialize();
}

// 6.5 s in all: 1.5 + 4 with the panel up, then the ad hide, then 1 s more.
Sequence FirstLoadingScript::FirstLoadingActive() {
  refs::SetActive(FirstLoad, true);
  co_await Wait(1.5f);
  co_await Wait(4.0f);
  // A run without an advertising service skips the hide but keeps the same timing.
  if (auto* ads = GetEngine().Services().Get<AdvertisingService>()) ads->HideMediumRectangle();
  co_await Wait(1.0f);
  GetEngine().LoadScene(kNextScene);
}

Sequence FirstLoadingScript::SecondSplashScene() {
  co_await Wait(1.0f);
  GetEngine().LoadScene(kFirstLoadScene);
}

}  // namespace fh
