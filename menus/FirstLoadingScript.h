#pragma once
// The boot splash. In the first-load splash scene it shows FirstLoad, asks the advertising
// service to hide the medium-rectangle ad at 5.5 s and loads the menu at 6.5 s (game time);
// placed in any other scene it leads to the first-load splash after 1 s. It also initialises the
// analytics service. No public handlers.
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "progress/SceneIndices.h"

namespace fh {

class FirstLoadingScript : public Behaviour {
  FH_BEHAVIOUR(FirstLoadingScript)
 public:
  static void Describe(ClassInfo<FirstLoadingScript>& c);

  // The scene the first-load sequence runs in, and the scene it leads to.
  static constexpr std::string_view kFirstLoadScene = kBootSceneName;
  static constexpr std::string_view kNextScene = kMenuSceneName;

  GameObject* FirstLoad = nullptr;  // the first-load panel, shown when the sequence starts

 protected:
  void FirstRun() override;

 private:
  Sequence FirstLoadingActive();
  Sequence SecondSplashScene();
};

}  // namespace fh
